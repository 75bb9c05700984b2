#pragma once

#include <map>

#include "assets/download/downloader_base.h"

namespace assets {

/// A package's running downloads: at most one for each file, whoever asks and from wherever. Main thread only.
class DownloadManager {
 public:
  /// Files of at least `breakpointResumeFileSize` bytes are downloaded resumably.
  DownloadManager(std::string packageName, std::uint32_t breakpointResumeFileSize)
      : PackageName(std::move(packageName)), _breakpointResumeFileSize(breakpointResumeFileSize) {}

  /// The running download of the file, with one more reference; a completed one if the file is cached; or else a new
  /// one. The retries and the time-out are those of whoever asked first.
  std::shared_ptr<DownloaderBase> CreateDownload(const BundleInfo& bundleInfo, int failedTryAgain, int timeout);

  void Update();
  void AbortUnusedDownloader();
  void DestroyAll();

  const std::string PackageName;

 private:
  std::uint32_t _breakpointResumeFileSize;
  /// By the path of the cached file.
  std::map<std::string, std::shared_ptr<DownloaderBase>> _downloaders;
};

}  // namespace assets
