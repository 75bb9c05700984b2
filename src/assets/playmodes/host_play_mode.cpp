/*
 * Serves a package that can draw on a server, by storing the services it is given and starting
 * operations on itself. Those operations reach the storage and the remote services back through
 * the mode, while bundle lookups ask its stores in a fixed order. Initialization has to come
 * first, since the rest uses the members it fills.
 */
#include "assets/playmodes/host_play_mode.h"

#include "assets/playmodes/host_play_mode_operations.h"

namespace assets {

std::shared_ptr<InitializationOperation> HostPlayModeImpl::InitializeAsync(
    ResourceAssist assist, std::shared_ptr<IBuildinQueryServices> buildinQueryServices,
    std::shared_ptr<IDeliveryQueryServices> deliveryQueryServices, std::shared_ptr<IRemoteServices> remoteServices) {
  _assist = std::move(assist);
  _buildinQueryServices = std::move(buildinQueryServices);
  _deliveryQueryServices = std::move(deliveryQueryServices);
  _remoteServices = std::move(remoteServices);
  // Must stay last: the operation gets this mode as its argument and reaches Persistent() and
  // Cache() through the _assist stored above.
  return StartOnSelf<HostPlayModeInitializationOperation>();
}

std::shared_ptr<UpdatePackageVersionOperation> HostPlayModeImpl::UpdatePackageVersionAsync(bool appendTimeTicks,
                                                                                           int timeout) {
  return StartOnSelf<HostPlayModeUpdatePackageVersionOperation>(appendTimeTicks, timeout);
}

std::shared_ptr<UpdatePackageManifestOperation> HostPlayModeImpl::UpdatePackageManifestAsync(std::string packageVersion,
                                                                                             bool autoSaveVersion,
                                                                                             int timeout) {
  return StartOnSelf<HostPlayModeUpdatePackageManifestOperation>(std::move(packageVersion), autoSaveVersion, timeout);
}

std::shared_ptr<PreDownloadContentOperation> HostPlayModeImpl::PreDownloadContentAsync(std::string packageVersion,
                                                                                       int timeout) {
  return StartOnSelf<HostPlayModePreDownloadContentOperation>(std::move(packageVersion), timeout);
}

BundleInfo HostPlayModeImpl::LocateBundle(const BundleRecord& bundle) {
  // IsDelivered is false when the delivery service is null, so the dereference below is reached
  // only with a service present.
  if (IsDelivered(*bundle)) {
    return {_assist, bundle, ELoadMode::LoadFromDelivery,
            _deliveryQueryServices->GetFilePath(PackageName, bundle->FileName())};
  }
  if (IsCached(*bundle)) return {_assist, bundle, ELoadMode::LoadFromCache};
  if (IsBuildin(*bundle)) return {_assist, bundle, ELoadMode::LoadFromStreaming};
  return CreateDownloadInfo(bundle);
}

// Has to name the same sources as LocateBundle, or batches and loads would disagree. A bundle that
// is built in but neither delivered nor cached gives false here and LoadFromStreaming there.
bool HostPlayModeImpl::NeedsDownload(const PackageBundle& bundle) const {
  return !IsDelivered(bundle) && !IsCached(bundle) && !IsBuildin(bundle);
}

}  // namespace assets
