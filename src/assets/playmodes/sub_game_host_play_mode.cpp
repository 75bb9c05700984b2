#include "assets/playmodes/sub_game_host_play_mode.h"

#include <fmt/format.h>

namespace assets {

BundleInfo SubGameHostPlayModeImpl::LocateBundle(const BundleRecord& bundle) {
  if (!IPlatformPackage::IsCommonBundle(bundle->BundleName)) return HostPlayModeImpl::LocateBundle(bundle);

  const auto platform = _findPlatform();
  if (auto info = platform ? platform->CreateBundleInfo(bundle->BundleName) : std::nullopt) return *info;
  throw BundleUnavailableError(fmt::format("The common bundle {} comes from the package {}, which {} !",
                                           bundle->BundleName, IPlatformPackage::kName,
                                           platform ? "does not have it" : "does not exist"));
}

bool SubGameHostPlayModeImpl::NeedsDownload(const PackageBundle& bundle) const {
  return !IPlatformPackage::IsSharedBundle(bundle.BundleName) && HostPlayModeImpl::NeedsDownload(bundle);
}

}  // namespace assets
