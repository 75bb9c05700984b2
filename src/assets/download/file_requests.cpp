/*
 * Runs one HTTP attempt for a bundle and copies its state into public fields that the owner polls.
 * Create lets the virtual Prepare set up the target file and then sends; Update refreshes the
 * figures until the request ends, and Abort turns an unfinished request into an error. The
 * resuming variant differs only in how it prepares the file and when it deletes it.
 */
#include "assets/download/file_requests.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/core/file_utility.h"
#include "assets/core/misuse.h"
#include "assets/download/download_helper.h"

namespace assets {

void FileGeneralRequest::Create(const std::string& url, const BundleInfo& bundleInfo) {
  if (Status != ERequestStatus::None) ShouldNeverGetHere();
  _request = DownloadHelper::NewRequest(url);
  Prepare(*_request, bundleInfo);
  _request->Send();
  Status = ERequestStatus::InProgress;
}

void FileGeneralRequest::Prepare(engine::WebRequest& request, const BundleInfo& bundleInfo) {
  FileUtility::TryDelete(bundleInfo.TempDataFilePath());
  request.SetFileTarget({.path = bundleInfo.TempDataFilePath(), .removeOnAbort = true});
}

void FileGeneralRequest::Update() {
  if (Status != ERequestStatus::InProgress) return;
  // Asked first, so that the figures of a request that is done are its last ones.
  const bool isDone = _request->IsDone();
  const long code = _request->ResponseCode();
  const bool hasRestartedFile = engine::IsSuccessStatus(code) && code != engine::kPartialContent;
  DownloadProgress = _request->Progress();
  // With 400 bytes on disk and 100 received, a 206 gives 500. Another success status means that
  // the body starts from byte zero, so the old length is left out and the figure is 100.
  DownloadedBytes = _request->DownloadedBytes() + (hasRestartedFile ? 0 : _fileOriginLength);
  if (!isDone) return;

  RequestHttpCode = code;
  RequestNetError = _request->Error();
  Status = _request->IsSuccess() ? ERequestStatus::Success : ERequestStatus::Error;
  _request.reset();
}

void FileGeneralRequest::Abort() {
  _request.reset();
  if (IsDone()) return;
  RequestNetError = "user abort";
  RequestHttpCode = 0;
  Status = ERequestStatus::Error;
}

void FileResumeRequest::Prepare(engine::WebRequest& request, const BundleInfo& bundleInfo) {
  _tempFilePath = bundleInfo.TempDataFilePath();
  const std::int64_t length = FileUtility::GetFileSize(_tempFilePath).value_or(0);
  // For a bundle of 1000 bytes, a file of 1000 or more is deleted and fetched whole, while one of
  // 400 asks for "bytes=400-". A missing file counts as 0 and sends no Range header.
  if (length >= bundleInfo.Bundle->FileSize) {
    FileUtility::TryDelete(_tempFilePath);
  } else if (length > 0) {
    DownloadedBytes = _fileOriginLength = static_cast<std::uint64_t>(length);
    request.SetHeader("Range", fmt::format("bytes={}-", length));
  }
  request.SetFileTarget({.path = _tempFilePath, .append = true});
}

void FileResumeRequest::Update() {
  if (Status != ERequestStatus::InProgress) return;
  FileGeneralRequest::Update();
  if (Status == ERequestStatus::Error && std::ranges::count(DownloadHelper::ClearFileResponseCodes, RequestHttpCode)) {
    FileUtility::TryDelete(_tempFilePath);
  }
}

}  // namespace assets
