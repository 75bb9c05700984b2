#pragma once

#include "assets/download/bundle_info.h"
#include "engine/web/web_request.h"

namespace assets {

enum class ERequestStatus { None = 0, InProgress = 1, Error = 2, Success = 3 };

/// One attempt at fetching a bundle into its temporary file.
class IWebRequester {
 public:
  virtual ~IWebRequester() = default;

  /// Sends the request. Call it once.
  virtual void Create(const std::string& url, const BundleInfo& bundleInfo) = 0;
  /// Brings the values below up to date.
  virtual void Update() = 0;
  virtual void Abort() = 0;
  bool IsDone() const { return Status == ERequestStatus::Success || Status == ERequestStatus::Error; }

  ERequestStatus Status = ERequestStatus::None;
  float DownloadProgress = 0;
  std::uint64_t DownloadedBytes = 0;
  std::string RequestNetError;
  std::int64_t RequestHttpCode = 0;
};

/// Always starts from zero, and leaves nothing behind when it is aborted.
class FileGeneralRequest : public IWebRequester {
 public:
  void Create(const std::string& url, const BundleInfo& bundleInfo) final;
  void Update() override;
  void Abort() final;

 protected:
  virtual void Prepare(engine::WebRequest& request, const BundleInfo& bundleInfo);

  /// The bytes that the temporary file held before.
  std::uint64_t _fileOriginLength = 0;

 private:
  std::unique_ptr<engine::WebRequest> _request;
};

/// Goes on from what the temporary file holds, and leaves it for the next attempt.
class FileResumeRequest final : public FileGeneralRequest {
 public:
  void Update() override;

 private:
  void Prepare(engine::WebRequest& request, const BundleInfo& bundleInfo) override;

  std::string _tempFilePath;
};

}  // namespace assets
