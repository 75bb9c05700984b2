/*
 * Loads one bundle file in one of three ways: opened as an engine bundle, checked for existence as
 * a plain file, or accepted with nothing to read. For the first way, LoadFile starts the load when
 * no request is pending and later calls poll the request, until Finish records the outcome. A
 * loader that must finish now goes through the same steps without returning to wait.
 */
#include "assets/loading/bundle_loaders.h"

#include <fmt/format.h>

#include <utility>

#include "assets/core/file_utility.h"
#include "assets/core/vek_logger.h"

namespace assets {

void AssetBundleFileLoader::Destroy() {
  BundleLoaderBase::Destroy();
  // The stream passed to the load calls is held until the base class has done its own teardown.
  _managedStream.reset();
}

void AssetBundleFileLoader::LoadFile() {
  if (!_createRequest) BeginLoad();
  // A synchronous BeginLoad leaves no request, and neither does one that threw, so both go
  // straight on to the test of _cacheBundle.
  if (_createRequest) {
    if (!_mustFinishNow && !_createRequest->IsDone()) return;
    _cacheBundle = std::exchange(_createRequest, nullptr)->Take();
    if (_mustFinishNow) VekLogger::Warning("Suspend the main thread to load the bundle : " + BundleName());
  }
  _cacheBundle ? Finish(EStatus::Succeed) : OnLoadFailed();
}

void AssetBundleFileLoader::BeginLoad() {
  const ResourceLoader& loader = MainBundleInfo.Loader();
  const PackageBundle& bundle = *MainBundleInfo.Bundle;
  const bool isDelivered = MainBundleInfo.LoadMode == ELoadMode::LoadFromDelivery;
  try {
    if (_mustFinishNow) {
      _cacheBundle = isDelivered ? loader.LoadDeliveryAssetBundle(bundle, FileLoadPath())
                                 : loader.LoadAssetBundle(bundle, FileLoadPath(), _managedStream);
    } else {
      _createRequest = isDelivered ? loader.LoadDeliveryAssetBundleAsync(bundle, FileLoadPath())
                                   : loader.LoadAssetBundleAsync(bundle, FileLoadPath(), _managedStream);
    }
  } catch (const std::exception& error) {
    // A service that throws has failed to load; letting it through would stop all loading, in every frame.
    VekLogger::Exception(error);
  }
}

void AssetBundleFileLoader::OnLoadFailed() {
  Finish(EStatus::Failed, "Failed to load assetBundle : " + BundleName());
  VekLogger::Error(LastError());
  if (MainBundleInfo.LoadMode != ELoadMode::LoadFromCache) return;

  const EVerifyResult result = MainBundleInfo.VerifySelf();
  // A cached file that passes verification stays where it is, although this load has failed.
  if (result == EVerifyResult::Succeed) return;
  VekLogger::Error(fmt::format("Found possibly corrupt file ! {} Verify result : {}",
                               MainBundleInfo.Bundle->CacheGUID(), ToString(result)));
  MainBundleInfo.CacheDiscard();
}

void AssetBundleFileLoader::OnWaitFailed(std::string error) {
  // The exchange sets the flag on the first call, so a wait that fails again and again logs one
  // error per loader.
  if (!std::exchange(_isShowWaitForAsyncError, true)) VekLogger::Error(error);
}

void RawBundleFileLoader::LoadFile() {
  if (FileUtility::Exists(FileLoadPath())) return Finish(EStatus::Succeed);
  Finish(EStatus::Failed, "Raw file not found : " + FileLoadPath());
}

void VirtualBundleFileLoader::ChooseSource() {
  if (MainBundleInfo.LoadMode != ELoadMode::LoadFromEditor) RejectLoadMode();
  _steps = ESteps::LoadFile;
}

}  // namespace assets
