#include "assets/playmodes/sub_game_host_play_mode.h"

namespace assets {

BundleInfo SubGameHostPlayModeImpl::LocateBundle(const BundleRecord& bundle) {
  if (!IPlatformPackage::IsCommonBundle(bundle->BundleName)) return HostPlayModeImpl::LocateBundle(bundle);

  const auto platform = _findPlatform();
  if (auto info = platform ? platform->CreateBundleInfo(bundle->BundleName) : std::nullopt) return *info;
  throw BundleUnavailableError(IPlatformPackage::UnavailableError(bundle->BundleName, platform != nullptr));
}

bool SubGameHostPlayModeImpl::NeedsDownload(const PackageBundle& bundle) const {
  return !IPlatformPackage::IsSharedBundle(bundle.BundleName) && HostPlayModeImpl::NeedsDownload(bundle);
}

}  // namespace assets
