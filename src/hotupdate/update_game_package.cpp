#include "hotupdate/update_game_package.h"

#include "assets/package/vek_assets.h"
#include "common/loger.h"
#include "hotupdate/content_addresses.h"
#include "hotupdate/package_initialization.h"

namespace hotupdate {

using assets::VekAssets;
using common::Loger;
using engine::Notify;

/// A step as a callback. It runs as the downloader component's own, so that it ends with that component, and an error
/// in it comes back as OnFault.
template <class Method>
auto UpdateGamePackage::Step(Method method) {
  return resDownloader->Bind([weak = weak_from_this(), method](const auto&... args) {
    if (const auto self = weak.lock()) std::invoke(method, *self, args...);
  });
}

void UpdateGamePackage::Init(Config channelConfig, bool useAB, assets::EPlayMode playMode,
                             const std::vector<std::any>&) {
  _channelConfig = std::move(channelConfig);
  _useAB = useAB;
  _playMode = playMode;
  _resourcePackage = VekAssets::TryGetPackage(packageName);
  if (!_resourcePackage) _resourcePackage = VekAssets::CreatePackage(packageName);
}

void UpdateGamePackage::Destroy() {
  if (resDownloader) resDownloader->Object().Destroy();
}

void UpdateGamePackage::CreateResDownloader() {
  resDownloader = engine::SceneObject::Create(packageName).AddComponent<ResDownloader>();
  resDownloader->packageName = packageName;
  resDownloader->OnInitResult = Step(&UpdateGamePackage::InitResult);
  resDownloader->OnUpdatePackageManifestResult = Step(&UpdateGamePackage::UpdatePackageManifestResult);
  resDownloader->OnDownloadResult = Step(&UpdateGamePackage::OnDownLoadFinish);
  resDownloader->OnDownloadErrorCallback = Step(&UpdateGamePackage::OnDownloadErrorFunction);
  resDownloader->OnDownloadProgressCallback = Step(&UpdateGamePackage::OnDownloadProgressUpdateFunction);
  resDownloader->OnDownloadOverCallback = Step(&UpdateGamePackage::OnDownloadOverFunction);
  resDownloader->OnStartDownloadFileCallback = Step(&UpdateGamePackage::OnStartDownloadFileFunction);
  resDownloader->OnFault = [weak = std::weak_ptr(shared_from_this())](const std::string& error) {
    const auto self = weak.lock();
    self ? self->OnFault(error) : Loger::LogError(error);
  };

  const auto initialization = InitializationOperation(_useAB, _playMode);
  resDownloader->Init(_resourcePackage, initialization);
  if (!initialization) OnDownLoadFinish(false, "");
}

std::shared_ptr<assets::InitializationOperation> UpdateGamePackage::InitializationOperation(
    bool useAB, assets::EPlayMode playMode) {
  return InitializePackage(*_resourcePackage, useAB, playMode, GetHostServerURL());
}

std::string UpdateGamePackage::GetHostServerURL() {
  return PackageFolderUrl(*_channelConfig, _channelConfig->versionCode);
}

void UpdateGamePackage::InitResult(const assets::InitializationOperation& initOperation) {
  if (!initOperation.HasSucceeded()) {
    Loger::LogError(packageName + "资源包初始化失败：" + initOperation.Error());
    OnDownLoadFinish(false, "");
  } else if (UsesServer(_useAB, _playMode)) {
    RequestVersion();
  } else {
    newVersion = _channelConfig->versionCode;
    OnDownLoadFinish(true, "");
  }
  Notify(OnInitCallback, initOperation);
}

void UpdateGamePackage::RequestVersion() {
  const std::string& localVersion = _channelConfig->versionCode;
  versionChecker =
      std::make_unique<VersionChecker>(packageName, VersionInfoUrl(*_channelConfig, localVersion), localVersion);
  versionChecker->CheckUpdateResult = Step(&UpdateGamePackage::CheckUpdateResult);
}

void UpdateGamePackage::CheckUpdateResult(VersionCheckResult result, const std::string& info) {
  if (result == VersionCheckResult::CheckSuccess) {
    versionChecker->CheckUpdate(VersionComparison::ActiveVersionOf(*_resourcePackage));
  } else if (result == VersionCheckResult::HotUpdate) {
    newVersion = info;
    resDownloader->StartUpdatePackageManifestAsync(info);
  } else if (result == VersionCheckResult::UpdateUnnecessary) {
    newVersion = info;
    OnDownLoadFinish(true, "");
  }
  Notify(OnCheckUpdateCallback, result);
}

void UpdateGamePackage::UpdatePackageManifestResult(bool succeed, const std::string& info) {
  _manifestSucceed = succeed;
  if (!succeed) {
    Loger::LogError(packageName + "获取清单信息失败！错误：" + info);
    OnDownLoadFinish(false, "");
  }
  Notify(OnUpdatePackageManifestCallback, succeed, info);
}

void UpdateGamePackage::OnStartDownloadFileFunction(const std::string& bundleName, std::int64_t totalSize) {
  Notify(OnStartDownloadFileCallback, bundleName, totalSize);
}

void UpdateGamePackage::OnDownloadProgressUpdateFunction(int totalCount, int curCount, std::int64_t totalSize,
                                                         std::int64_t curSize) {
  _curSize = curSize;
  _totalSize = totalSize;
  Notify(OnDownloadProgressCallback, totalCount, curCount, totalSize, curSize);
}

void UpdateGamePackage::OnDownloadErrorFunction(const std::string& bundleName, const std::string& errorInfo) {
  Notify(OnDownloadErrorCallback, bundleName, errorInfo);
}

void UpdateGamePackage::OnDownloadOverFunction(bool succeed) { Notify(OnDownloadOverCallback, succeed); }

void UpdateGamePackage::OnDownLoadFinish(bool succeed, const std::string& info) {
  _isDone = true;
  _isSuccess = succeed;
  Notify(OnDownloadFinishCallback, succeed, info);
}

/// Not through OnDownLoadFinish: that may be the very step that threw.
void UpdateGamePackage::OnFault(const std::string& error) {
  Destroy();
  _isDone = true;
  _isSuccess = false;
  OnFaultCallback ? Notify(OnFaultCallback, error) : Loger::LogError(error);
}

}  // namespace hotupdate
