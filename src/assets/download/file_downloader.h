#pragma once

#include <cstdint>
#include <optional>

#include "assets/cache/verify_temp_file_operation.h"
#include "assets/download/download_helper.h"
#include "assets/download/downloader_base.h"
#include "assets/download/file_requests.h"

namespace assets {

/// Fetches a bundle into a temporary file, verifies it, and only then lets it into the cache. An attempt that fails in
/// any way is repeated a second later from the other address, until the retries are used up.
class FileDownloader final : public DownloaderBase {
 public:
  /// `timeout` is the seconds that an attempt may go without a new byte.
  FileDownloader(BundleInfo bundleInfo, bool isResumable, int failedTryAgain, int timeout);

  void SendRequest() override;
  void Update() override;
  void Abort() override;
  void WaitForAsyncComplete() override;

 private:
  enum class ESteps { None, PrepareDownload, CheckDownload, WaitingVerifyTempFile, TryAgain, Done };

  void PrepareDownload();
  void CheckDownload();
  void CheckTimeout();
  void VerifyTempFile();
  void CheckVerification();
  void CachingFile();
  void FailAttempt();
  void TryAgain();
  bool IsCopyOfAShippedFile() const;
  std::string GetRequestURL();
  void Finish(EStatus status);

  ESteps _steps = ESteps::None;
  bool _isResumable;
  int _failedTryAgain;
  int _timeout;
  std::uint64_t _requestCount = 0;
  /// The real time at which the last attempt failed: the pause before the next one counts from there, and not from the
  /// beginning of the frame, which a blocking caller may have held for seconds.
  double _failedAt = 0;
  bool _isWaitedFor = false;
  /// The frame whose blocking waits share `_waitDeadline` and the one retry of `_hasRetriedInWait`.
  std::int64_t _waitedInFrame = -1;
  double _waitDeadline = 0;
  bool _hasRetriedInWait = false;
  std::unique_ptr<IWebRequester> _requester;
  std::optional<StallWatch> _watch;
  std::shared_ptr<VerifyTempFileOperation> _verifyFileOp;
};

}  // namespace assets
