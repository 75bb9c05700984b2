#include "hotupdate/res_downloader.h"

#include "common/loger.h"
#include "engine/application/preferences.h"
#include "hotupdate/version_checker.h"

namespace hotupdate {
namespace {

constexpr const char* kNoDownloader = "未创建下载器";

}  // namespace

using common::Loger;
using engine::Notify;
using engine::Routine;

void ResDownloader::Init(std::shared_ptr<assets::ResourcePackage> resourcePackage,
                         std::shared_ptr<assets::InitializationOperation> initOperation) {
  _package = std::move(resourcePackage);
  if (initOperation) StartRoutine(AwaitInitialization(std::move(initOperation)));
}

void ResDownloader::StartUpdatePackageManifestAsync(std::string versionCode) {
  _newVersion = std::move(versionCode);
  StartRoutine(UpdateManifest());
}

void ResDownloader::CreateResourceDownloader() {
  Adopt(Package().CreateResourceDownloader(DownloadingMaxNumber, FailedTryAgain, TimeOut));
}

void ResDownloader::CreateResourceDownloader(const assets::Tags& tags) {
  Adopt(Package().CreateResourceDownloader(tags, DownloadingMaxNumber, FailedTryAgain, TimeOut));
}

std::int64_t ResDownloader::TotalBytes() const { return CheckDownloader() ? _downloader->TotalDownloadBytes() : 0; }

void ResDownloader::PauseDownload() {
  if (!CheckDownloader()) return;
  IsPause = true;
  _downloader->PauseDownload();
}

void ResDownloader::ResumeDownload() {
  if (!CheckDownloader()) return;
  IsPause = false;
  _downloader->ResumeDownload();
}

void ResDownloader::CancelDownload() {
  if (CheckDownloader()) _downloader->CancelDownload();
}

bool ResDownloader::IsDownloading() const {
  return _downloader && _downloader->Status() == assets::EOperationStatus::Processing && !IsPause;
}

void ResDownloader::OnDestroy() {
  if (const auto downloader = std::exchange(_downloader, nullptr)) downloader->CancelDownload();
  _package.reset();
}

Routine<> ResDownloader::AwaitInitialization(std::shared_ptr<assets::InitializationOperation> operation) {
  co_await operation;
  Notify(OnInitResult, *operation);
}

Routine<> ResDownloader::UpdateManifest() {
  const auto operation = co_await Package().UpdatePackageManifestAsync(_newVersion, true, kManifestTimeOut);
  if (!operation->HasSucceeded()) Loger::LogError(packageName + "更新资源清单失败：" + operation->Error());
  Notify(OnUpdatePackageManifestResult, operation->HasSucceeded(), operation->Error());
}

Routine<> ResDownloader::Download() {
  const auto downloader = _downloader;
  if (!CheckDownloader()) co_return Notify(OnDownloadResult, false, kNoDownloader);

  const bool hasWork = downloader->TotalDownloadCount() > 0;
  if (hasWork) {
    downloader->BeginDownload();
    co_await downloader;
  }
  if (hasWork && !downloader->HasSucceeded()) {
    Loger::LogError(packageName + "资源下载失败：" + downloader->Error());
    co_return Notify(OnDownloadResult, false, downloader->Error());
  }
  if (!_newVersion.empty()) engine::Preferences::SetString(VersionChecker::SaveKeyOf(packageName), _newVersion);
  Notify(OnDownloadResult, true, "");
}

void ResDownloader::Adopt(std::shared_ptr<Batch> downloader) {
  _downloader = std::move(downloader);
  _downloader->OnDownloadOverCallback = OnDownloadOverCallback;
  _downloader->OnDownloadErrorCallback = OnDownloadErrorCallback;
  _downloader->OnDownloadProgressCallback = OnDownloadProgressCallback;
  _downloader->OnStartDownloadFileCallback = OnStartDownloadFileCallback;
}

bool ResDownloader::CheckDownloader() const {
  if (!_downloader) Loger::LogError(kNoDownloader);
  return _downloader != nullptr;
}

assets::ResourcePackage& ResDownloader::Package() const {
  if (!_package) throw std::logic_error("The ResDownloader has no package: call Init first");
  return *_package;
}

}  // namespace hotupdate
