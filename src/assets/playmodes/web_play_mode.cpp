#include "assets/playmodes/web_play_mode.h"

#include "assets/download/buildin_manifest_operations.h"
#include "assets/download/remote_manifest_operations.h"

namespace assets {

std::shared_ptr<InitializationOperation> WebPlayModeImpl::InitializeAsync(
    ResourceAssist assist, std::shared_ptr<IBuildinQueryServices> buildinQueryServices,
    std::shared_ptr<IRemoteServices> remoteServices, std::shared_ptr<IWechatQueryServices> wechatQueryServices) {
  _assist = std::move(assist);
  _buildinQueryServices = std::move(buildinQueryServices);
  _remoteServices = std::move(remoteServices);
  _wechatQueryServices = std::move(wechatQueryServices);
  return StartOnSelf<WebPlayModeInitializationOperation>();
}

std::shared_ptr<UpdatePackageVersionOperation> WebPlayModeImpl::UpdatePackageVersionAsync(bool appendTimeTicks,
                                                                                          int timeout) {
  return StartOnSelf<WebPlayModeUpdatePackageVersionOperation>(appendTimeTicks, timeout);
}

std::shared_ptr<UpdatePackageManifestOperation> WebPlayModeImpl::UpdatePackageManifestAsync(std::string packageVersion,
                                                                                            bool, int timeout) {
  return StartOnSelf<WebPlayModeUpdatePackageManifestOperation>(std::move(packageVersion), timeout);
}

std::shared_ptr<PreDownloadContentOperation> WebPlayModeImpl::PreDownloadContentAsync(std::string, int) {
  return OperationSystem::Start<WebPlayModePreDownloadContentOperation>(PackageName);
}

BundleInfo WebPlayModeImpl::LocateBundle(const BundleRecord& bundle) {
  return IsBuildin(*bundle) ? BundleInfo(_assist, bundle, ELoadMode::LoadFromStreaming) : CreateDownloadInfo(bundle);
}

bool WebPlayModeImpl::NeedsDownload(const PackageBundle& bundle) const {
  return !Holds(_wechatQueryServices.get(), bundle) && !IsBuildin(bundle);
}

Routine<> WebPlayModeInitializationOperation::Run() {
  const auto query = co_await Start<QueryBuildinPackageVersionOperation>(_impl->Persistent());
  if (!query->HasSucceeded()) co_return;
  const auto load = co_await Require(Start<LoadBuildinManifestOperation>(_impl->Persistent(), query->PackageVersion()));
  Activate(*load);
}

Routine<> WebPlayModeUpdatePackageManifestOperation::Run() {
  CheckParams(_packageVersion);
  if (_impl->IsActiveVersion(_packageVersion)) co_return;
  const auto load = co_await Require(
      Start<LoadRemoteManifestOperation>(_impl->RemoteServices(), PackageName(), _packageVersion, _timeout));
  _impl->SetActiveManifest(load->Manifest());
}

}  // namespace assets
