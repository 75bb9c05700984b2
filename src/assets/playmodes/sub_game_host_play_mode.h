#pragma once

#include "assets/playmodes/host_play_mode.h"
#include "assets/playmodes/host_play_mode_operations.h"

namespace assets {

/// The host mode of a package that shares bundles with "Platform". That package locates the common bundles; neither
/// they nor the bundles that are loaded at the time are part of this one's downloads.
class SubGameHostPlayModeImpl final : public HostPlayModeImpl {
 public:
  SubGameHostPlayModeImpl(std::string packageName, PlatformLookup findPlatform)
      : HostPlayModeImpl(std::move(packageName)), _findPlatform(std::move(findPlatform)) {}

 private:
  BundleInfo LocateBundle(const BundleRecord& bundle) override;
  bool NeedsDownload(const PackageBundle& bundle) const override;

  PlatformLookup _findPlatform;
};

using SubGameHostPlayModeInitializationOperation = HostPlayModeInitializationOperation;
using SubGameHostPlayModeUpdatePackageVersionOperation = HostPlayModeUpdatePackageVersionOperation;
using SubGameHostPlayModeUpdatePackageManifestOperation = HostPlayModeUpdatePackageManifestOperation;
using SubGameHostPlayModePreDownloadContentOperation = HostPlayModePreDownloadContentOperation;

}  // namespace assets
