#pragma once

#include <optional>
#include <stdexcept>

#include "assets/download/bundle_info.h"

namespace assets {

class BundleLoaderBase;

/// How a resource manager learns from its play mode where each bundle is. The asset infos must be valid.
class IBundleQuery {
 public:
  virtual ~IBundleQuery() = default;

  virtual BundleInfo GetMainBundleInfo(const AssetInfo& assetInfo) = 0;
  virtual std::vector<BundleInfo> GetDependBundleInfos(const AssetInfo& assetInfo) = 0;
  virtual std::string GetMainBundleName(const AssetInfo& assetInfo) = 0;
  virtual std::vector<std::string> GetDependBundleNames(const AssetInfo& assetInfo) = 0;
  virtual bool ManifestValid() const = 0;
  /// None if the active manifest has no such bundle, or if it has no source right now.
  virtual std::optional<BundleInfo> CreateBundleInfo(const std::string& bundleName) = 0;
};

/// Thrown by a query for a bundle that has no source right now. The load that asked fails with this text.
class BundleUnavailableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a sub-game package asks of the package that it shares bundles with.
class IPlatformPackage {
 public:
  static constexpr const char* kName = "Platform";
  static bool IsCommonBundle(const std::string& bundleName) {
    return bundleName.find("assets_res_common") != std::string::npos;
  }
  /// Common, or loaded by anybody at this moment.
  static bool IsSharedBundle(const std::string& bundleName) {
    return IsCommonBundle(bundleName) || IsLoadedBundle(bundleName);
  }
  static bool IsLoadedBundle(const std::string& bundleName) { return engine::Bundle::IsLoaded(bundleName); }
  /// Why a load of a common bundle fails: "Platform" does not exist, or it has no such bundle.
  static std::string UnavailableError(const std::string& bundleName, bool doesPlatformExist) {
    return "The common bundle " + bundleName + " comes from the package " + kName + ", which " +
           (doesPlatformExist ? "does not have it" : "does not exist") + " !";
  }

  virtual ~IPlatformPackage() = default;
  virtual std::optional<BundleInfo> CreateBundleInfo(const std::string& bundleName) = 0;
  virtual std::shared_ptr<BundleLoaderBase> GetBundleLoader(const std::string& bundleName) = 0;
};

/// Asked anew each time, since the package may come and go. Null if there is none.
using PlatformLookup = std::function<std::shared_ptr<IPlatformPackage>()>;

}  // namespace assets
