#pragma once

#include <unordered_map>

#include "assets/loading/bundle_query.h"
#include "assets/loading/handles.h"

namespace assets {

/// A package's providers and bundle loaders. Nothing is freed when a handle is released, only by the unloads here.
///
/// A sub-game's manager also lists the loaders that it shares with "Platform", but it advances, sweeps and counts only
/// its own: a loader is advanced once a frame, by the manager that made it. When that manager is unloaded by force or
/// destroyed while another package still uses one of its loaders, that package takes the loader over. Unloading one
/// asset also unloads the shared bundles that it leaves unused. A destroyed loader counts as absent wherever it is
/// still listed. Main thread only.
class ResourceManager : public std::enable_shared_from_this<ResourceManager> {
 public:
  explicit ResourceManager(std::string packageName) : PackageName(std::move(packageName)) {}
  virtual ~ResourceManager() = default;

  void Initialize(bool simulationOnEditor, bool autoDestroyAssetProvider, std::shared_ptr<IBundleQuery> bundleQuery);
  void Update();

  /// A request that is invalid, or whose bundle has no source, is logged and gives a handle that has failed.
  std::shared_ptr<AssetHandle> LoadAssetAsync(const AssetInfo& assetInfo, std::uint32_t priority);
  std::shared_ptr<SubAssetsHandle> LoadSubAssetsAsync(const AssetInfo& assetInfo, std::uint32_t priority);
  std::shared_ptr<AllAssetsHandle> LoadAllAssetsAsync(const AssetInfo& assetInfo, std::uint32_t priority);
  std::shared_ptr<RawFileHandle> LoadRawFileAsync(const AssetInfo& assetInfo, std::uint32_t priority);
  std::shared_ptr<SceneHandle> LoadSceneAsync(const AssetInfo& assetInfo, engine::SceneMode sceneMode, bool suspendLoad,
                                              std::uint32_t priority);

  void UnloadUnusedAssets();
  void TryUnloadUnusedAsset(const AssetInfo& assetInfo);
  /// Invalidates every handle and ends with empty tables. Throws, before changing anything, while a scene is loading.
  void ForceUnloadAllAssets();
  /// The same for a package that is going away: a scene that is still loading is abandoned.
  void DestroyAll();

  bool HasAnyLoader() const;
  /// Null if there is none.
  virtual std::shared_ptr<BundleLoaderBase> TryGetAssetBundleLoader(const std::string& bundleName);
  std::vector<DebugProviderInfo> GetDebugReportInfos() const;

  // For providers.
  IBundleQuery& BundleQuery() const { return *_bundleQuery; }
  std::shared_ptr<BundleLoaderBase> CreateOwnerAssetBundleLoader(const BundleInfo& bundleInfo);
  DependAssetBundles CreateDependAssetBundleLoaders(const std::vector<BundleInfo>& bundleInfos);
  void RemoveBundleProvider(const ProviderBase& provider) { _providerDic.erase(provider.ProviderGUID); }

  const std::string PackageName;

 private:
  template <class Handle, class Bundled, class Database, class... Extra>
  std::shared_ptr<Handle> Load(std::string_view what, const std::string& key, const AssetInfo& assetInfo,
                               std::uint32_t priority, Extra... extra);
  std::shared_ptr<BundleLoaderBase> CreateAssetBundleLoaderInternal(const BundleInfo& bundleInfo) const;
  std::vector<std::shared_ptr<ProviderBase>> Providers() const;
  /// A loader that its manager has let go of counts as anybody's.
  bool IsOwn(const BundleLoaderBase& loader) const;
  void ForgetDestroyedLoaders();

  bool _simulationOnEditor = false;
  bool _autoDestroyAssetProvider = false;
  std::shared_ptr<IBundleQuery> _bundleQuery;
  std::unordered_map<std::string, std::shared_ptr<ProviderBase>> _providerDic;
  std::unordered_map<std::string, std::shared_ptr<BundleLoaderBase>> _loaderDic;
  /// The same loaders, oldest first.
  std::vector<std::shared_ptr<BundleLoaderBase>> _loaderList;
};

/// Takes the loaders of common and of already loaded bundles from "Platform", if that has them.
class SubGameResourceManager final : public ResourceManager {
 public:
  SubGameResourceManager(std::string packageName, PlatformLookup findPlatform)
      : ResourceManager(std::move(packageName)), _findPlatform(std::move(findPlatform)) {}

  std::shared_ptr<BundleLoaderBase> TryGetAssetBundleLoader(const std::string& bundleName) override;

 private:
  PlatformLookup _findPlatform;
};

}  // namespace assets
