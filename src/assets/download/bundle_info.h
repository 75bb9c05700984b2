#pragma once

#include "assets/cache/cache_helper.h"
#include "assets/cache/persistent_manager.h"
#include "assets/manifest/package_manifest.h"
#include "assets/services/resource_loader.h"

namespace assets {

class DownloadManager;
class DownloaderBase;

/// The managers of a package that its play mode and its bundles work with.
struct ResourceAssist {
  std::shared_ptr<CacheManager> Cache;
  std::shared_ptr<PersistentManager> Persistent;
  /// Weak, since its downloads hold bundle infos in turn. It is gone once the package is destroyed.
  std::weak_ptr<DownloadManager> Download;
  std::shared_ptr<ResourceLoader> Loader;
};

enum class ELoadMode {
  None = 0,
  LoadFromDelivery = 1,
  LoadFromStreaming = 2,
  LoadFromCache = 3,
  LoadFromRemote = 4,
  LoadFromEditor = 5,
};
std::string_view ToString(ELoadMode mode);

/// A bundle of a manifest together with where it is to come from.
class BundleInfo {
 public:
  BundleInfo(ResourceAssist assist, BundleRecord bundle, ELoadMode loadMode, std::string deliveryFilePath = {});
  BundleInfo(ResourceAssist assist, BundleRecord bundle, ELoadMode loadMode, std::string mainURL,
             std::string fallbackURL);

  /// Unpacking and importing are downloads from a local file: the built-in one, or the given one.
  static BundleInfo CreateUnpackInfo(const ResourceAssist& assist, const BundleRecord& bundle);
  static std::vector<BundleInfo> CreateUnpackInfos(const ResourceAssist& assist,
                                                   const std::vector<BundleRecord>& bundles);
  static BundleInfo CreateImportInfo(const ResourceAssist& assist, BundleRecord bundle, const std::string& filePath);
  BundleInfo ConvertToUnpackInfo() const { return CreateUnpackInfo(_assist, Bundle); }

  const std::string& TempDataFilePath() const { return _assist.Persistent->GetTempDataFilePath(*Bundle); }
  const std::string& CachedDataFilePath() const { return _assist.Persistent->GetCachedDataFilePath(*Bundle); }
  const std::string& CachedInfoFilePath() const { return _assist.Persistent->GetCachedInfoFilePath(*Bundle); }
  const std::string& BuildinFilePath() const { return _assist.Persistent->GetBuildinFilePath(*Bundle); }

  bool IsCached() const { return _assist.Cache->IsCached(Bundle->CacheGUID()); }
  void CacheRecord() const;
  void CacheDiscard() const { _assist.Cache->Discard(Bundle->CacheGUID()); }
  EVerifyResult VerifySelf() const { return CacheHelper::VerifyingRecordFile(*_assist.Cache, Bundle->CacheGUID()); }

  /// The caller holds one reference on the result. If the package is gone, the download has already been aborted.
  std::shared_ptr<DownloaderBase> CreateDownloader(int failedTryAgain, int timeout) const;
  std::shared_ptr<DownloaderBase> CreateUnpacker(int failedTryAgain, int timeout) const;

  const ResourceLoader& Loader() const { return *_assist.Loader; }
  /// The package that made this has been destroyed, and has aborted its downloads.
  bool IsPackageDestroyed() const { return _assist.Download.expired(); }

  BundleRecord Bundle;
  ELoadMode LoadMode;
  std::string RemoteMainURL;
  std::string RemoteFallbackURL;
  std::string DeliveryFilePath;
  std::vector<std::string> IncludeAssetsInEditor;

 private:
  ResourceAssist _assist;
};

}  // namespace assets
