#include "assets/download/file_downloader.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

#include "assets/core/file_utility.h"
#include "assets/core/operation_system.h"
#include "assets/core/vek_logger.h"
#include "engine/core/clock.h"
#include "engine/web/network.h"

namespace assets {
namespace {

constexpr double kRetryDelay = 1;
constexpr double kTimeoutsPerWait = 2;

/// The deadline of every blocking wait of one kind in the current frame: on a server, or on a copy of a file that the
/// application ships. The first wait of a kind sets it, so that a load that waits for several downloads holds its frame
/// no longer than one of them may; a copy waits for no server, and the waits on one do not cut it short.
double FrameDeadline(bool isCopy, double proposed) {
  struct Budget {
    std::int64_t frame = -1;
    double deadline = 0;
  };
  static std::array<Budget, 2> budgets;
  Budget& budget = budgets[isCopy ? 1 : 0];
  if (std::exchange(budget.frame, engine::Clock::FrameCount()) != engine::Clock::FrameCount()) {
    budget.deadline = proposed;
  }
  return budget.deadline;
}

}  // namespace

FileDownloader::FileDownloader(BundleInfo bundleInfo, bool isResumable, int failedTryAgain, int timeout)
    : DownloaderBase(std::move(bundleInfo)),
      _isResumable(isResumable),
      _failedTryAgain(failedTryAgain),
      _timeout(timeout) {}

void FileDownloader::SendRequest() {
  if (_steps == ESteps::None) _steps = ESteps::PrepareDownload;
}

void FileDownloader::Update() {
  try {
    if (_steps == ESteps::PrepareDownload) PrepareDownload();
    if (_steps == ESteps::CheckDownload) CheckDownload();
    if (_steps == ESteps::WaitingVerifyTempFile) CheckVerification();
  } catch (const std::exception& error) {
    _lastestNetError = error.what();
    FailAttempt();
  }
  if (_steps == ESteps::TryAgain) TryAgain();
}

void FileDownloader::WaitForAsyncComplete() {
  // All who block on the download within one frame share one deadline and one retry, so that the frame is held once;
  // and it is no later than the one that the frame's first blocking wait of its kind set.
  if (const std::int64_t frame = engine::Clock::FrameCount(); std::exchange(_waitedInFrame, frame) != frame) {
    const double deadline = engine::Clock::RealTime() + kTimeoutsPerWait * _timeout;
    _waitDeadline = std::min(deadline, FrameDeadline(IsCopyOfAShippedFile(), deadline));
    _hasRetriedInWait = false;
  }
  // A failed attempt whose retry the wait does not make ends the wait as the deadline does: the frames make it.
  _isWaitedFor = true;
  do {
    Update();
    std::this_thread::yield();
  } while (!IsDone() && _steps != ESteps::TryAgain && engine::Clock::RealTime() < _waitDeadline);
  _isWaitedFor = false;
}

void FileDownloader::Abort() {
  if (_requester) _requester->Abort();
  if (IsDone()) return;
  _lastestNetError = "user abort";
  _lastestHttpCode = 0;
  Finish(EStatus::Failed);
}

void FileDownloader::PrepareDownload() {
  _requestURL = GetRequestURL();
  _downloadProgress = 0;
  _downloadedBytes = 0;
  _watch.emplace(_timeout);
  _requester = _isResumable ? std::make_unique<FileResumeRequest>() : std::make_unique<FileGeneralRequest>();
  _requester->Create(_requestURL, _bundleInfo);
  _steps = ESteps::CheckDownload;
  if (_requestCount > 1) VekLogger::Warning("Try again download : " + _requestURL);
}

void FileDownloader::CheckDownload() {
  _requester->Update();
  _downloadedBytes = _requester->DownloadedBytes;
  _downloadProgress = _requester->DownloadProgress;
  if (!_requester->IsDone()) return CheckTimeout();

  _lastestNetError = _requester->RequestNetError;
  _lastestHttpCode = _requester->RequestHttpCode;
  if (_requester->Status == ERequestStatus::Success) return VerifyTempFile();
  FailAttempt();
}

void FileDownloader::CheckTimeout() {
  if (!_watch->HasStalled(_downloadedBytes)) return;
  _requester->Abort();
  VekLogger::Warning("Web file request timeout : " + _requestURL);
}

void FileDownloader::VerifyTempFile() {
  const PackageBundle& bundle = *_bundleInfo.Bundle;
  _verifyFileOp = VerifyTempFileOperation::CreateOperation(std::shared_ptr<VerifyTempFileElement>(
      new VerifyTempFileElement{_bundleInfo.TempDataFilePath(), bundle.FileCRC, bundle.FileSize}));
  OperationSystem::StartOperation(bundle.PackageName, _verifyFileOp);
  _steps = ESteps::WaitingVerifyTempFile;
}

void FileDownloader::CheckVerification() {
  if (_isWaitedFor) _verifyFileOp->InternalOnUpdate();
  if (!_verifyFileOp->IsDone()) return;
  if (_verifyFileOp->HasSucceeded()) return CachingFile();
  FileUtility::TryDelete(_bundleInfo.TempDataFilePath());
  _lastestNetError = _verifyFileOp->Error();
  FailAttempt();
}

/// The info file goes first and comes back last: a folder that has one is whole, wherever a crash cuts this short.
void FileDownloader::CachingFile() {
  std::filesystem::remove(_bundleInfo.CachedInfoFilePath());
  std::filesystem::remove(_bundleInfo.CachedDataFilePath());
  std::filesystem::rename(_bundleInfo.TempDataFilePath(), _bundleInfo.CachedDataFilePath());
  CacheHelper::WriteInfoToFile(_bundleInfo.CachedInfoFilePath(), _bundleInfo.Bundle->FileCRC, GetDownloadFileSize());
  if (!_bundleInfo.IsCached()) _bundleInfo.CacheRecord();
  Finish(EStatus::Succeed);
}

void FileDownloader::FailAttempt() {
  _failedAt = engine::Clock::RealTime();
  _steps = ESteps::TryAgain;
}

void FileDownloader::TryAgain() {
  if (_failedTryAgain <= 0) {
    Finish(EStatus::Failed);
    return VekLogger::Error(GetLastError());
  }
  if (_isWaitedFor) {
    // No frame passes while a caller blocks: the wait sleeps out the pause for the frame's one retry when the pause
    // ends before the wait does, and leaves any other retry to the frames.
    const double resumeAt = _failedAt + kRetryDelay;
    if (_hasRetriedInWait || resumeAt >= _waitDeadline) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(resumeAt - engine::Clock::RealTime()));
    _hasRetriedInWait = true;
  } else if (engine::Clock::FrameTime() - _failedAt <= kRetryDelay) {
    return;
  }
  --_failedTryAgain;
  _steps = ESteps::PrepareDownload;
  VekLogger::Warning(GetLastError());
}

bool FileDownloader::IsCopyOfAShippedFile() const {
  return _bundleInfo.RemoteMainURL.starts_with(engine::kLocalFileScheme) &&
         _bundleInfo.RemoteFallbackURL.starts_with(engine::kLocalFileScheme);
}

std::string FileDownloader::GetRequestURL() {
  return ++_requestCount % 2 != 0 ? _bundleInfo.RemoteMainURL : _bundleInfo.RemoteFallbackURL;
}

void FileDownloader::Finish(EStatus status) {
  _status = status;
  _steps = ESteps::Done;
}

}  // namespace assets
