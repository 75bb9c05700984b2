#include "assets/download/downloader_operation.h"

#include <algorithm>

#include "assets/core/operation_system.h"
#include "assets/core/saturating_add.h"

namespace assets {
namespace {

template <class Batch>
std::shared_ptr<Batch> CreateEmpty(std::string packageName) {
  return std::make_shared<Batch>(std::weak_ptr<DownloadManager>(), std::move(packageName), std::vector<BundleInfo>(),
                                 BatchLimits());
}

}  // namespace

using engine::Notify;

DownloaderOperation::DownloaderOperation(std::weak_ptr<DownloadManager> downloadMgr, std::string packageName,
                                         std::optional<std::vector<BundleInfo>> downloadList, BatchLimits limits)
    : _downloadMgr(std::move(downloadMgr)), _limits(limits), _bundleInfoList(std::move(downloadList)) {
  SetPackageName(std::move(packageName));
  _limits.maxNumber = std::clamp(_limits.maxNumber, 1, MAX_LOADER_COUNT);
  if (!_bundleInfoList) return;
  _totalDownloadCount = static_cast<int>(_bundleInfoList->size());
  for (const BundleInfo& info : *_bundleInfoList) {
    _totalDownloadBytes = SaturatingAdd(_totalDownloadBytes, info.Bundle->FileSize);
  }
}

void DownloaderOperation::BeginDownload() {
  if (Status() == EOperationStatus::None) OperationSystem::StartOperation(shared_from_this());
}

void DownloaderOperation::CancelDownload() {
  if (IsDone()) return;
  Fail("User cancel.");
  for (const auto& downloader : _downloaders) downloader->Release();
  if (const auto manager = _downloadMgr.lock()) manager->AbortUnusedDownloader();
}

void DownloaderOperation::InternalOnUpdate() {
  if (!_bundleInfoList) return Fail("Download list is null.");
  ReportProgress(CollectFinished());
  if (IsDone()) return;

  if (_bundleInfoList->empty() || _firstFailure) {
    if (_downloaders.empty()) Conclude();
  } else if (!_isPause && std::ssize(_downloaders) < _limits.maxNumber) {
    StartNextFile();
  }
}

/// Returns the bytes of the batch that have arrived so far.
std::int64_t DownloaderOperation::CollectFinished() {
  std::int64_t downloadedBytes = _cachedDownloadBytes;
  for (const auto& downloader : _downloaders) {
    downloadedBytes = SaturatingAdd(downloadedBytes, static_cast<std::int64_t>(downloader->DownloadedBytes()));
    if (downloader->HasError()) {
      if (!_firstFailure) _firstFailure = downloader;
    } else if (downloader->IsDone()) {
      ++_cachedDownloadCount;
      _cachedDownloadBytes = SaturatingAdd(_cachedDownloadBytes, downloader->GetDownloadFileSize());
    }
  }
  std::erase_if(_downloaders, [](const auto& downloader) { return downloader->IsDone(); });
  return downloadedBytes;
}

void DownloaderOperation::ReportProgress(std::int64_t downloadedBytes) {
  if (downloadedBytes == _lastDownloadBytes && _cachedDownloadCount == _lastDownloadCount) return;
  _lastDownloadBytes = downloadedBytes;
  _lastDownloadCount = _cachedDownloadCount;
  if (_totalDownloadBytes > 0) {
    SetProgress(downloadedBytes, _totalDownloadBytes);
  } else {
    SetProgress(_cachedDownloadCount, _totalDownloadCount);
  }
  Notify(OnDownloadProgressCallback, _totalDownloadCount, _cachedDownloadCount, _totalDownloadBytes, downloadedBytes);
}

void DownloaderOperation::StartNextFile() {
  const auto downloader = _bundleInfoList->back().CreateDownloader(_limits.failedTryAgain, _limits.timeout);
  downloader->SendRequest();
  _downloaders.push_back(downloader);
  _bundleInfoList->pop_back();
  Notify(OnStartDownloadFileCallback, downloader->GetDownloadBundleName(), downloader->GetDownloadFileSize());
}

void DownloaderOperation::Conclude() {
  if (_firstFailure) {
    Fail("Failed to download file : " + _firstFailure->GetDownloadBundleName());
    Notify(OnDownloadErrorCallback, _firstFailure->GetDownloadBundleName(), _firstFailure->GetLastError());
  } else {
    Succeed();
  }
  Notify(OnDownloadOverCallback, HasSucceeded());
}

std::shared_ptr<ResourceDownloaderOperation> ResourceDownloaderOperation::CreateEmptyDownloader(
    std::string packageName) {
  return CreateEmpty<ResourceDownloaderOperation>(std::move(packageName));
}

std::shared_ptr<ResourceUnpackerOperation> ResourceUnpackerOperation::CreateEmptyUnpacker(std::string packageName) {
  return CreateEmpty<ResourceUnpackerOperation>(std::move(packageName));
}

std::shared_ptr<ResourceImporterOperation> ResourceImporterOperation::CreateEmptyImporter(std::string packageName) {
  return CreateEmpty<ResourceImporterOperation>(std::move(packageName));
}

}  // namespace assets
