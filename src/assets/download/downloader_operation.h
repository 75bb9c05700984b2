#pragma once

#include <functional>
#include <limits>
#include <optional>

#include "assets/core/async_operation_base.h"
#include "assets/download/download_manager.h"

namespace assets {

struct BatchLimits {
  static constexpr int kNoTimeout = std::numeric_limits<int>::max();

  /// Files at a time; it is clamped to 1..64.
  int maxNumber = 1;
  /// Retries of each file.
  int failedTryAgain = 0;
  /// Seconds that a file may go without a new byte.
  int timeout = kNoTimeout;
};

/// Brings a list of bundles into the cache, from its end to its beginning, starting one file a frame. The first
/// failure stops new starts, and the batch fails once the running files have ended. Nothing happens before
/// BeginDownload, so a caller that only wants the totals may drop it. Any of its callbacks may pause or cancel it.
class DownloaderOperation : public AsyncOperationBase {
 public:
  using OnDownloadOver = std::function<void(bool isSucceed)>;
  using OnDownloadProgress = std::function<void(int totalDownloadCount, int currentDownloadCount,
                                                std::int64_t totalDownloadBytes, std::int64_t currentDownloadBytes)>;
  using OnDownloadError = std::function<void(const std::string& fileName, const std::string& error)>;
  using OnStartDownloadFile = std::function<void(const std::string& fileName, std::int64_t sizeBytes)>;

  static constexpr int MAX_LOADER_COUNT = 64;

  DownloaderOperation(std::weak_ptr<DownloadManager> downloadMgr, std::string packageName,
                      std::optional<std::vector<BundleInfo>> downloadList, BatchLimits limits);

  int TotalDownloadCount() const { return _totalDownloadCount; }
  std::int64_t TotalDownloadBytes() const { return _totalDownloadBytes; }

  void BeginDownload();
  /// The running files go on; no new one starts.
  void PauseDownload() { _isPause = true; }
  void ResumeDownload() { _isPause = false; }
  /// Fails the batch without any of the callbacks below, and aborts the files that nobody else wants.
  void CancelDownload();

  OnDownloadOver OnDownloadOverCallback;
  OnDownloadProgress OnDownloadProgressCallback;
  OnDownloadError OnDownloadErrorCallback;
  OnStartDownloadFile OnStartDownloadFileCallback;

 private:
  void InternalOnStart() final {}
  void InternalOnUpdate() final;

  std::int64_t CollectFinished();
  void ReportProgress(std::int64_t downloadedBytes);
  void StartNextFile();
  void Conclude();

  std::weak_ptr<DownloadManager> _downloadMgr;
  BatchLimits _limits;
  std::optional<std::vector<BundleInfo>> _bundleInfoList;
  std::vector<std::shared_ptr<DownloaderBase>> _downloaders;
  std::shared_ptr<DownloaderBase> _firstFailure;
  bool _isPause = false;
  int _totalDownloadCount = 0;
  int _cachedDownloadCount = 0;
  int _lastDownloadCount = 0;
  std::int64_t _totalDownloadBytes = 0;
  std::int64_t _cachedDownloadBytes = 0;
  std::int64_t _lastDownloadBytes = 0;
};

/// Files from the content server.
class ResourceDownloaderOperation final : public DownloaderOperation {
 public:
  using DownloaderOperation::DownloaderOperation;
  static std::shared_ptr<ResourceDownloaderOperation> CreateEmptyDownloader(std::string packageName);
};

/// Built-in files.
class ResourceUnpackerOperation final : public DownloaderOperation {
 public:
  using DownloaderOperation::DownloaderOperation;
  static std::shared_ptr<ResourceUnpackerOperation> CreateEmptyUnpacker(std::string packageName);
};

/// Files given by their local paths.
class ResourceImporterOperation final : public DownloaderOperation {
 public:
  using DownloaderOperation::DownloaderOperation;
  static std::shared_ptr<ResourceImporterOperation> CreateEmptyImporter(std::string packageName);
};

}  // namespace assets
