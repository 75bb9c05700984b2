/*
 * Starts a package from the manifest built into the application and then scans the cache, so that
 * a bundle is located either there or in the application's own files.
 */
#include "assets/playmodes/offline_play_mode.h"

#include "assets/cache/package_caching_operation.h"
#include "assets/download/buildin_manifest_operations.h"

namespace assets {

std::shared_ptr<InitializationOperation> OfflinePlayModeImpl::InitializeAsync(ResourceAssist assist) {
  _assist = std::move(assist);
  return StartOnSelf<OfflinePlayModeInitializationOperation>();
}

BundleInfo OfflinePlayModeImpl::LocateBundle(const BundleRecord& bundle) {
  return {_assist, bundle, IsCached(*bundle) ? ELoadMode::LoadFromCache : ELoadMode::LoadFromStreaming};
}

Routine<> OfflinePlayModeInitializationOperation::Run() {
  // Unlike in the host mode's startup, a missing version or manifest is fatal here, as there is no
  // other source to turn to.
  const auto query = co_await Require(Start<QueryBuildinPackageVersionOperation>(_impl->Persistent()));
  const auto load = co_await Require(Start<LoadBuildinManifestOperation>(_impl->Persistent(), query->PackageVersion()));
  Activate(*load);
  co_await Follow(Start<PackageCachingOperation>(_impl->Persistent(), _impl->Cache()));
}

}  // namespace assets
