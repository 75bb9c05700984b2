#include "assets/download/download_manager.h"

#include "assets/download/file_downloader.h"

namespace assets {

std::shared_ptr<DownloaderBase> DownloadManager::CreateDownload(const BundleInfo& bundleInfo, int failedTryAgain,
                                                                int timeout) {
  const std::string& key = bundleInfo.CachedDataFilePath();
  // One that has ended stays listed until the next update, but is of no use to a newcomer.
  if (!_downloaders.contains(key) || _downloaders[key]->IsDone()) {
    if (bundleInfo.IsCached()) return std::make_shared<CompletedDownloader>(bundleInfo);
    const bool isResumable = bundleInfo.Bundle->FileSize >= _breakpointResumeFileSize;
    _downloaders[key] = std::make_shared<FileDownloader>(bundleInfo, isResumable, failedTryAgain, timeout);
  }
  const auto& downloader = _downloaders[key];
  downloader->Reference();
  return downloader;
}

void DownloadManager::Update() {
  // Over a copy: a download logs and calls the request factory, and either may start or destroy downloads.
  std::vector<std::shared_ptr<DownloaderBase>> running;
  running.reserve(_downloaders.size());
  for (const auto& [key, downloader] : _downloaders) running.push_back(downloader);
  for (const auto& downloader : running) downloader->Update();
  std::erase_if(_downloaders, [](const auto& entry) { return entry.second->IsDone(); });
}

void DownloadManager::AbortUnusedDownloader() {
  for (const auto& [key, downloader] : _downloaders) {
    if (downloader->RefCount() <= 0) downloader->Abort();
  }
}

void DownloadManager::DestroyAll() {
  for (const auto& [key, downloader] : _downloaders) downloader->Abort();
  _downloaders.clear();
}

}  // namespace assets
