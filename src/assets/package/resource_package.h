#pragma once

#include "assets/cache/cache_maintenance_operations.h"
#include "assets/loading/resource_manager.h"
#include "assets/package/debug_report.h"
#include "assets/package/initialize_parameters.h"
#include "assets/playmodes/play_mode.h"

namespace assets {

/// One named set of assets with its own manifest, cache and downloads. VekAssets creates and finds packages.
///
/// Everything but InitializeAsync throws until the initialisation has succeeded, and again once the package is
/// destroyed; what needs a manifest also throws while none is active. Time-outs are in seconds. Main thread only.
class ResourcePackage final : public IPlatformPackage, public std::enable_shared_from_this<ResourcePackage> {
 public:
  using Downloader = std::shared_ptr<ResourceDownloaderOperation>;
  using Unpacker = std::shared_ptr<ResourceUnpackerOperation>;
  using Locations = std::vector<std::string>;

  explicit ResourcePackage(std::string packageName) : PackageName(std::move(packageName)) {}

  // Lifecycle

  /// Throws for bad parameters, and unless this is the first try or the last one failed.
  std::shared_ptr<InitializationOperation> InitializeAsync(const InitializeParameters& parameters);
  EOperationStatus InitializeStatus() const { return _initializeStatus; }
  bool HasActiveManifest() const { return _playModeImpl && _playModeImpl->ActiveManifest(); }
  std::string GetPackageVersion() const { return Manifest()->PackageVersion; }

  std::shared_ptr<UpdatePackageVersionOperation> UpdatePackageVersionAsync(bool appendTimeTicks, int timeout);
  /// Bundles that are loaded stay as they are.
  std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(std::string packageVersion,
                                                                             bool autoSaveVersion, int timeout);
  std::shared_ptr<PreDownloadContentOperation> PreDownloadContentAsync(std::string packageVersion, int timeout);

  // Sandbox

  /// The roots themselves, not this package's folders below them.
  std::string GetPackageBuildinRootDirectory() const { return Assist().Persistent->BuildinRoot(); }
  std::string GetPackageSandboxRootDirectory() const { return Assist().Persistent->SandboxRoot(); }
  /// Deletes the package's sandbox folder, and then forgets its cache records. Throws if the folder cannot be deleted,
  /// and before that if the package is not initialised.
  void ClearPackageSandbox();
  std::shared_ptr<ClearUnusedCacheFilesOperation> ClearUnusedCacheFilesAsync();
  std::shared_ptr<ClearAllCacheFilesOperation> ClearAllCacheFilesAsync();
  std::shared_ptr<GetAllCacheFileInfosOperation> GetAllCacheFileInfosAsync(std::string packageVersion);
  bool IsIncludeBundleFile(const std::string& cacheGUID) const;

  // Queries

  std::vector<AssetInfo> GetAssetInfos(const std::string& tag) const { return GetAssetInfos(Tags{tag}); }
  std::vector<AssetInfo> GetAssetInfos(const Tags& tags) const { return Manifest()->GetAssetsInfoByTags(tags); }
  AssetInfo GetAssetInfo(const std::string& location, OptionalType type = std::nullopt) const;
  AssetInfo GetAssetInfoByGUID(const std::string& assetGUID, OptionalType type = std::nullopt) const;
  bool CheckLocationValid(const std::string& location) const;
  bool IsNeedDownloadFromRemote(const std::string& location) {
    return IsNeedDownloadFromRemote(GetAssetInfo(location));
  }
  bool IsNeedDownloadFromRemote(const AssetInfo& assetInfo);

  // Loading. Assets are asked for by (info), (location), <T>(location) or (location, type), and then a priority.
  // A synchronous form finishes before it returns, unless a bundle has to be downloaded first.

  std::shared_ptr<AssetHandle> LoadAssetAsync(const AssetInfo& assetInfo, std::uint32_t priority = 0);
  std::shared_ptr<SubAssetsHandle> LoadSubAssetsAsync(const AssetInfo& assetInfo, std::uint32_t priority = 0);
  std::shared_ptr<AllAssetsHandle> LoadAllAssetsAsync(const AssetInfo& assetInfo, std::uint32_t priority = 0);
  std::shared_ptr<RawFileHandle> LoadRawFileAsync(const AssetInfo& assetInfo, std::uint32_t priority = 0);
  std::shared_ptr<SceneHandle> LoadSceneAsync(const AssetInfo& assetInfo,
                                              engine::SceneMode sceneMode = engine::SceneMode::Single,
                                              bool suspendLoad = false, std::uint32_t priority = 0);

#define LAUNCHER_LOAD_FORMS(Async, Sync)                                                                    \
  auto Async(const std::string& location, engine::AssetType type, std::uint32_t priority = 0) {             \
    return Async(GetAssetInfo(location, type), priority);                                                   \
  }                                                                                                         \
  template <class T = engine::Asset>                                                                        \
  auto Async(const std::string& location, std::uint32_t priority = 0) {                                     \
    return Async(location, engine::AssetType::Of<T>(), priority);                                           \
  }                                                                                                         \
  auto Sync(const AssetInfo& assetInfo) { return Awaited(Async(assetInfo)); }                               \
  auto Sync(const std::string& location, engine::AssetType type) { return Awaited(Async(location, type)); } \
  template <class T = engine::Asset>                                                                        \
  auto Sync(const std::string& location) {                                                                  \
    return Awaited(Async<T>(location));                                                                     \
  }
  LAUNCHER_LOAD_FORMS(LoadAssetAsync, LoadAssetSync)
  LAUNCHER_LOAD_FORMS(LoadSubAssetsAsync, LoadSubAssetsSync)
  LAUNCHER_LOAD_FORMS(LoadAllAssetsAsync, LoadAllAssetsSync)
#undef LAUNCHER_LOAD_FORMS

  auto LoadRawFileAsync(const std::string& location, std::uint32_t priority = 0) {
    return LoadRawFileAsync(GetAssetInfo(location), priority);
  }
  auto LoadRawFileSync(const AssetInfo& assetInfo) { return Awaited(LoadRawFileAsync(assetInfo)); }
  auto LoadRawFileSync(const std::string& location) { return Awaited(LoadRawFileAsync(location)); }

  auto LoadSceneAsync(const std::string& location, engine::SceneMode sceneMode = engine::SceneMode::Single,
                      bool suspendLoad = false, std::uint32_t priority = 0) {
    return LoadSceneAsync(GetAssetInfo(location), sceneMode, suspendLoad, priority);
  }
  auto LoadSceneSync(const AssetInfo& assetInfo, engine::SceneMode sceneMode = engine::SceneMode::Single) {
    return Awaited(LoadSceneAsync(assetInfo, sceneMode));
  }
  auto LoadSceneSync(const std::string& location, engine::SceneMode sceneMode = engine::SceneMode::Single) {
    return Awaited(LoadSceneAsync(location, sceneMode));
  }

  // Unloading

  void UnloadUnusedAssets() { Resources()->UnloadUnusedAssets(); }
  void TryUnloadUnusedAsset(const std::string& location) { TryUnloadUnusedAsset(GetAssetInfo(location)); }
  void TryUnloadUnusedAsset(const AssetInfo& assetInfo) { Resources()->TryUnloadUnusedAsset(assetInfo); }
  void ForceUnloadAllAssets() { Resources()->ForceUnloadAllAssets(); }

  // Batches. They come back not yet begun.

  Downloader CreateResourceDownloader(int maxNumber, int failedTryAgain, int timeout);
  Downloader CreateResourceDownloader(const std::string& tag, int maxNumber, int failedTryAgain, int timeout);
  Downloader CreateResourceDownloader(const Tags& tags, int maxNumber, int failedTryAgain, int timeout);
  Downloader CreateBundleDownloader(const std::string& location, int maxNumber, int failedTryAgain, int timeout);
  Downloader CreateBundleDownloader(const Locations& locations, int maxNumber, int failedTryAgain, int timeout);
  Downloader CreateBundleDownloader(const AssetInfo& assetInfo, int maxNumber, int failedTryAgain, int timeout);
  Downloader CreateBundleDownloader(const std::vector<AssetInfo>& assetInfos, int maxNumber, int failedTryAgain,
                                    int timeout);
  Unpacker CreateResourceUnpacker(int maxNumber, int failedTryAgain);
  Unpacker CreateResourceUnpacker(const std::string& tag, int maxNumber, int failedTryAgain);
  Unpacker CreateResourceUnpacker(const Tags& tags, int maxNumber, int failedTryAgain);
  std::shared_ptr<ResourceImporterOperation> CreateResourceImporter(const std::vector<std::string>& filePaths,
                                                                    int maxNumber, int failedTryAgain);

  // For sub-game packages and the debugger. Without an initialisation these have nothing to give.

  std::optional<BundleInfo> CreateBundleInfo(const std::string& bundleName) override;
  std::shared_ptr<BundleLoaderBase> GetBundleLoader(const std::string& bundleName) override;
  DebugPackageData GetDebugPackageData() const;

  const std::string PackageName;

 private:
  friend class VekAssets;
  void UpdatePackage();
  void DestroyPackage();

  void CreateManagers(const InitializeParameters& parameters);
  std::shared_ptr<InitializationOperation> StartPlayMode(const InitializeParameters& parameters);
  template <class Mode, class... Args>
  Mode& CreatePlayMode(Args&&... args);
  PlatformLookup FindPlatform() const;

  void CheckInitialized() const;
  // These check the package's state first. They hand out copies, since what they are used for may destroy the package.
  const ResourceAssist& Assist() const;
  std::shared_ptr<const PackageManifest> Manifest() const;
  std::shared_ptr<IPlayMode> ModeWithManifest() const;
  std::shared_ptr<ResourceManager> Resources() const;

  template <class Handle>
  static std::shared_ptr<Handle> Awaited(std::shared_ptr<Handle> handle) {
    handle->WaitForAsyncComplete();
    return handle;
  }

  /// The present try; null if there is none.
  std::shared_ptr<InitializationOperation> _initialization;
  EOperationStatus _initializeStatus = EOperationStatus::None;
  EPlayMode _playMode = EPlayMode::EditorSimulateMode;
  ResourceAssist _assist;
  std::shared_ptr<DownloadManager> _downloadMgr;
  std::shared_ptr<ResourceManager> _resourceMgr;
  std::shared_ptr<IPlayMode> _playModeImpl;
  std::shared_ptr<IBundleQuery> _bundleQuery;
};

}  // namespace assets
