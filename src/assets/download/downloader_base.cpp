#include "assets/download/downloader_base.h"

#include <fmt/format.h>

namespace assets {

std::string DownloaderBase::GetLastError() const {
  return fmt::format("Failed to download : {} Error : {} Code : {}", _requestURL, _lastestNetError, _lastestHttpCode);
}

CompletedDownloader::CompletedDownloader(BundleInfo bundleInfo) : DownloaderBase(std::move(bundleInfo)) {
  _downloadProgress = 1;
  _downloadedBytes = static_cast<std::uint64_t>(GetDownloadFileSize());
  _status = EStatus::Succeed;
}

}  // namespace assets
