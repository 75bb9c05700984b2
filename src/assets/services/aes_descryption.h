#pragma once

#include <optional>

#include "assets/services/service_interfaces.h"

namespace assets {

/// Decrypts bundle files (AES, CBC, PKCS#7) with the key that the content server gave. The plain bundle exists only in
/// memory. Both loads decrypt before they return; a failure is logged and gives null.
class AESDescryption final : public IDecryptionServices {
 public:
  /// For all instances. The key is 16, 24 or 32 bytes; a vector of fewer than 16 characters is padded with NULs.
  static void SetKeyInfo(std::string keyString, std::string ivString);

  std::shared_ptr<engine::Bundle> LoadAssetBundle(const DecryptFileInfo& fileInfo,
                                                  ManagedStream& managedStream) override;
  std::unique_ptr<engine::BundleRequest> LoadAssetBundleAsync(const DecryptFileInfo& fileInfo,
                                                              ManagedStream& managedStream) override;

 private:
  static std::optional<std::string> DecryptFile(const std::string& inputPath);
};

}  // namespace assets
