#pragma once

#include "assets/download/bundle_info.h"

namespace assets {

/// The download of one bundle into the cache, shared by all who want that file. The DownloadManager advances it.
/// Main thread only.
class DownloaderBase {
 public:
  enum class EStatus { None = 0, Succeed = 1, Failed = 2 };

  explicit DownloaderBase(BundleInfo bundleInfo) : _bundleInfo(std::move(bundleInfo)) {}
  virtual ~DownloaderBase() = default;

  /// Starts the download, unless it has been started.
  virtual void SendRequest() = 0;
  virtual void Update() = 0;
  /// Ends it as failed, for all its holders, unless it is done.
  virtual void Abort() = 0;

  bool IsDone() const { return _status != EStatus::None; }
  bool HasError() const { return _status == EStatus::Failed; }
  std::string GetLastError() const;
  std::int64_t GetDownloadFileSize() const { return _bundleInfo.Bundle->FileSize; }
  const std::string& GetDownloadBundleName() const { return _bundleInfo.Bundle->BundleName; }

  /// Of the present attempt.
  float DownloadProgress() const { return _downloadProgress; }
  std::uint64_t DownloadedBytes() const { return _downloadedBytes; }

  int RefCount() const { return _refCount; }
  void Reference() { ++_refCount; }
  void Release() { --_refCount; }

  /// Advances the download for a caller that blocks the frame, until it is done, but with one retry at most, after its
  /// pause, and for no longer than about two of its time-outs in a frame, however many waits on servers the frame
  /// holds; the waits on copies of shipped files share as long again. What is left goes on in the frames, with the
  /// retries that remain.
  virtual void WaitForAsyncComplete() = 0;

 protected:
  BundleInfo _bundleInfo;
  EStatus _status = EStatus::None;
  float _downloadProgress = 0;
  std::uint64_t _downloadedBytes = 0;
  std::string _requestURL;
  std::string _lastestNetError;
  std::int64_t _lastestHttpCode = 0;

 private:
  int _refCount = 0;
};

/// Stands for a bundle that is cached already.
class CompletedDownloader final : public DownloaderBase {
 public:
  explicit CompletedDownloader(BundleInfo bundleInfo);

  void SendRequest() override {}
  void Update() override {}
  void Abort() override {}
  void WaitForAsyncComplete() override {}
};

}  // namespace assets
