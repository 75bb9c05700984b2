#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "engine/content/bundle.h"

// What the application supplies to a package. All of it is called on the main thread.

namespace assets {

class IRemoteServices {
 public:
  virtual ~IRemoteServices() = default;
  virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
  virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

/// Tells whether some store holds a bundle file.
class IFileQuery {
 public:
  virtual ~IFileQuery() = default;
  virtual bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) = 0;
};

/// The files that ship inside the application.
class IBuildinQueryServices : public IFileQuery {};

/// The cache of a mini-game platform, in the web play mode.
class IWechatQueryServices : public IFileQuery {};

/// Files that reached the device by other means.
class IDeliveryQueryServices : public IFileQuery {
 public:
  virtual std::string GetFilePath(const std::string& packageName, const std::string& fileName) = 0;
};

struct DeliveryFileInfo {
  std::string BundleName;
  std::string FileLoadPath;
  std::uint32_t ConentCRC = 0;
  bool Encrypted = false;
};

/// A null result is a failed load.
class IDeliveryLoadServices {
 public:
  virtual ~IDeliveryLoadServices() = default;
  virtual std::shared_ptr<engine::Bundle> LoadAssetBundle(const DeliveryFileInfo& fileInfo) = 0;
  virtual std::unique_ptr<engine::BundleRequest> LoadAssetBundleAsync(const DeliveryFileInfo& fileInfo) = 0;
};

struct DecryptFileInfo {
  std::string BundleName;
  std::string FileLoadPath;
  std::uint32_t ConentCRC = 0;
};

/// A stream that stays open for as long as its bundle is loaded.
using ManagedStream = std::unique_ptr<std::istream>;

/// A null result is a failed load.
class IDecryptionServices {
 public:
  virtual ~IDecryptionServices() = default;
  virtual std::shared_ptr<engine::Bundle> LoadAssetBundle(const DecryptFileInfo& fileInfo,
                                                          ManagedStream& managedStream) = 0;
  virtual std::unique_ptr<engine::BundleRequest> LoadAssetBundleAsync(const DecryptFileInfo& fileInfo,
                                                                      ManagedStream& managedStream) = 0;
};

}  // namespace assets
