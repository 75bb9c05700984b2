#include "assets/download/bundle_info.h"

#include <array>

#include "assets/core/misuse.h"
#include "assets/download/download_manager.h"
#include "assets/download/file_downloader.h"

namespace assets {

std::string_view ToString(ELoadMode mode) {
  static constexpr std::array kNames = {"None",          "LoadFromDelivery", "LoadFromStreaming",
                                        "LoadFromCache", "LoadFromRemote",   "LoadFromEditor"};
  return kNames.at(static_cast<std::size_t>(mode));
}

BundleInfo::BundleInfo(ResourceAssist assist, BundleRecord bundle, ELoadMode loadMode, std::string deliveryFilePath)
    : Bundle(std::move(bundle)),
      LoadMode(loadMode),
      DeliveryFilePath(std::move(deliveryFilePath)),
      _assist(std::move(assist)) {
  if (!Bundle) ShouldNeverGetHere();
}

BundleInfo::BundleInfo(ResourceAssist assist, BundleRecord bundle, ELoadMode loadMode, std::string mainURL,
                       std::string fallbackURL)
    : BundleInfo(std::move(assist), std::move(bundle), loadMode) {
  RemoteMainURL = std::move(mainURL);
  RemoteFallbackURL = std::move(fallbackURL);
}

BundleInfo BundleInfo::CreateUnpackInfo(const ResourceAssist& assist, const BundleRecord& bundle) {
  const std::string url = PersistentHelper::ConvertToWWWPath(assist.Persistent->GetBuildinFilePath(*bundle));
  return {assist, bundle, ELoadMode::LoadFromStreaming, url, url};
}

std::vector<BundleInfo> BundleInfo::CreateUnpackInfos(const ResourceAssist& assist,
                                                      const std::vector<BundleRecord>& bundles) {
  std::vector<BundleInfo> infos;
  infos.reserve(bundles.size());
  for (const BundleRecord& bundle : bundles) infos.push_back(CreateUnpackInfo(assist, bundle));
  return infos;
}

BundleInfo BundleInfo::CreateImportInfo(const ResourceAssist& assist, BundleRecord bundle,
                                        const std::string& filePath) {
  const std::string url = PersistentHelper::ConvertToWWWPath(filePath);
  return {assist, std::move(bundle), ELoadMode::None, url, url};
}

void BundleInfo::CacheRecord() const {
  _assist.Cache->Record(Bundle->CacheGUID(),
                        {CachedInfoFilePath(), CachedDataFilePath(), Bundle->FileCRC, Bundle->FileSize});
}

std::shared_ptr<DownloaderBase> BundleInfo::CreateDownloader(int failedTryAgain, int timeout) const {
  if (const auto manager = _assist.Download.lock()) return manager->CreateDownload(*this, failedTryAgain, timeout);
  auto orphan = std::make_shared<FileDownloader>(*this, false, 0, 0);
  orphan->Abort();
  return orphan;
}

std::shared_ptr<DownloaderBase> BundleInfo::CreateUnpacker(int failedTryAgain, int timeout) const {
  return ConvertToUnpackInfo().CreateDownloader(failedTryAgain, timeout);
}

}  // namespace assets
