#pragma once

#include "assets/manifest/package_records.h"
#include "assets/services/service_interfaces.h"

namespace assets {

/// Opens a package's bundle files: directly, through the decryption service, or through the delivery service.
/// Null is a failed load.
class ResourceLoader {
 public:
  /// Either service may be null.
  void Init(std::shared_ptr<IDecryptionServices> decryption, std::shared_ptr<IDeliveryLoadServices> delivery);

  std::shared_ptr<engine::Bundle> LoadAssetBundle(const PackageBundle& bundle, const std::string& fileLoadPath,
                                                  ManagedStream& managedStream) const;
  std::unique_ptr<engine::BundleRequest> LoadAssetBundleAsync(const PackageBundle& bundle,
                                                              const std::string& fileLoadPath,
                                                              ManagedStream& managedStream) const;
  std::shared_ptr<engine::Bundle> LoadDeliveryAssetBundle(const PackageBundle& bundle,
                                                          const std::string& fileLoadPath) const;
  std::unique_ptr<engine::BundleRequest> LoadDeliveryAssetBundleAsync(const PackageBundle& bundle,
                                                                      const std::string& fileLoadPath) const;

 private:
  bool CanDecrypt(const PackageBundle& bundle) const;
  IDeliveryLoadServices& Delivery() const;

  std::shared_ptr<IDecryptionServices> _decryption;
  std::shared_ptr<IDeliveryLoadServices> _delivery;
};

}  // namespace assets
