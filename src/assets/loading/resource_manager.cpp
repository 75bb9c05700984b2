/*
 * Turns load requests into handles on shared providers, and frees providers and bundle loaders
 * when an unload asks for it. Each load goes through one template, which finds or creates the
 * provider for a key, starts it and adds a handle. Providers hold references on bundle loaders,
 * which sit both in a name table and in the list that Update walks, so unloading goes from
 * providers to loaders. Scene handles are kept for all packages together, so a scene loaded by one
 * manager can release those of another.
 */
#include "assets/loading/resource_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "assets/core/vek_logger.h"
#include "assets/loading/bundle_loaders.h"
#include "assets/loading/database_providers.h"
#include "engine/content/resources.h"

namespace assets {
namespace {

/// Of all packages.
std::vector<std::shared_ptr<SceneHandle>> sceneHandles;
std::int64_t sceneCreateCount = 0;

// The provider is completed before the handle is made, so the handle comes back already done. The
// provider is not entered in a manager, so the same request can be tried again later.
template <class Handle>
std::shared_ptr<Handle> FailedHandle(std::string_view what, const AssetInfo& assetInfo, const std::string& error) {
  VekLogger::Error(fmt::format("Failed to load {} ! {}", what, error));
  const auto provider = std::make_shared<CompletedProvider>(assetInfo);
  provider->SetCompleted(error);
  return provider->CreateHandle<Handle>();
}

void TryDestroy(const std::shared_ptr<BundleLoaderBase>& loader) {
  if (loader && loader->CanDestroy()) loader->Destroy();
}

}  // namespace

void ResourceManager::Initialize(bool simulationOnEditor, bool autoDestroyAssetProvider,
                                 std::shared_ptr<IBundleQuery> bundleQuery) {
  _simulationOnEditor = simulationOnEditor;
  _autoDestroyAssetProvider = autoDestroyAssetProvider;
  _bundleQuery = std::move(bundleQuery);
}

void ResourceManager::Update() {
  // Loaders destroyed by the pass below stay listed until the next sweep; lookups treat them as
  // absent meanwhile.
  ForgetDestroyedLoaders();
  // By index, and holding each one: a loader calls services and logs, and those may load or unload.
  for (std::size_t i = 0; i < _loaderList.size(); ++i) {
    const auto loader = _loaderList[i];
    if (IsOwn(*loader)) {
      // One that its maker has let go of is taken over here.
      loader->SetImpl(weak_from_this());
      loader->Update();
    }
    if (_autoDestroyAssetProvider) loader->TryDestroyProviders(*this);
  }
}

// At most one provider is entered per key: a second request with the same key gets a new handle on
// the first one's provider and overwrites its priority, so after 5 and then 1 it stands at 1.
template <class Handle, class Bundled, class Database, class... Extra>
std::shared_ptr<Handle> ResourceManager::Load(std::string_view what, const std::string& key, const AssetInfo& assetInfo,
                                              std::uint32_t priority, Extra... extra) {
  // Has to precede the lookup: invalid requests have an empty path, so unrelated ones would agree
  // in their key.
  if (assetInfo.IsInvalid()) return FailedHandle<Handle>(what, assetInfo, assetInfo.Error());
  if (!_providerDic.contains(key)) {
    std::shared_ptr<ProviderBase> created;
    try {
      created = _simulationOnEditor ? std::make_shared<Database>(*this, key, assetInfo, extra...)
                                    : std::make_shared<Bundled>(*this, key, assetInfo, extra...);
    } catch (const BundleUnavailableError& error) {
      return FailedHandle<Handle>(what, assetInfo, error.what());
    }
    // Entered only after construction, so a bundle that was unavailable leaves no entry behind and
    // the next request tries afresh.
    _providerDic[key] = created;
    OperationSystem::StartOperation(PackageName, created);
  }
  const auto& provider = _providerDic.at(key);
  provider->Priority = priority;
  return provider->CreateHandle<Handle>();
}

// The prefix keeps the kinds of load apart: one asset requested both here and through
// LoadSubAssetsAsync has two keys and two providers.
std::shared_ptr<AssetHandle> ResourceManager::LoadAssetAsync(const AssetInfo& assetInfo, std::uint32_t priority) {
  return Load<AssetHandle, BundledAssetProvider, DatabaseAssetProvider>("asset", "LoadAssetAsync" + assetInfo.GUID(),
                                                                        assetInfo, priority);
}

std::shared_ptr<SubAssetsHandle> ResourceManager::LoadSubAssetsAsync(const AssetInfo& assetInfo,
                                                                     std::uint32_t priority) {
  return Load<SubAssetsHandle, BundledSubAssetsProvider, DatabaseSubAssetsProvider>(
      "sub assets", "LoadSubAssetsAsync" + assetInfo.GUID(), assetInfo, priority);
}

std::shared_ptr<AllAssetsHandle> ResourceManager::LoadAllAssetsAsync(const AssetInfo& assetInfo,
                                                                     std::uint32_t priority) {
  return Load<AllAssetsHandle, BundledAllAssetsProvider, DatabaseAllAssetsProvider>(
      "all assets", "LoadAllAssetsAsync" + assetInfo.GUID(), assetInfo, priority);
}

std::shared_ptr<RawFileHandle> ResourceManager::LoadRawFileAsync(const AssetInfo& assetInfo, std::uint32_t priority) {
  return Load<RawFileHandle, BundledRawFileProvider, DatabaseRawFileProvider>(
      "raw file", "LoadRawFileAsync" + assetInfo.GUID(), assetInfo, priority);
}

std::shared_ptr<SceneHandle> ResourceManager::LoadSceneAsync(const AssetInfo& assetInfo, engine::SceneMode sceneMode,
                                                             bool suspendLoad, std::uint32_t priority) {
  // Scene loads are never shared, so each gets a key of its own.
  const std::string key = fmt::format("{}-{}", assetInfo.GUID(), ++sceneCreateCount);
  auto handle = Load<SceneHandle, BundledSceneProvider, DatabaseSceneProvider>("scene", key, assetInfo, priority,
                                                                               sceneMode, suspendLoad);
  handle->_packageName = PackageName;
  // A failed request ends here, before it could release the scenes now loaded.
  if (handle->IsDone()) return handle;

  // A single scene replaces the scenes of all packages. The list is emptied before the first
  // release, and the new handle joins it only afterwards, so it is not released with the old ones.
  if (sceneMode == engine::SceneMode::Single) {
    for (const auto& replaced : std::exchange(sceneHandles, {})) replaced->ReleaseInternal();
  }
  sceneHandles.push_back(handle);
  return handle;
}

void ResourceManager::UnloadUnusedAssets() {
  // Providers go first, because their references keep loaders in use. Both passes run from newest
  // to oldest, and erasing waits until they are over, as it would upset the iteration.
  for (const auto& loader : std::views::reverse(_loaderList)) loader->TryDestroyProviders(*this);
  for (const auto& loader : std::views::reverse(_loaderList)) {
    if (IsOwn(*loader)) TryDestroy(loader);
  }
  ForgetDestroyedLoaders();
}

void ResourceManager::TryUnloadUnusedAsset(const AssetInfo& assetInfo) {
  if (assetInfo.IsInvalid()) return VekLogger::Error("Failed to unload asset ! " + assetInfo.Error());
  // The sweep is not limited to this asset: it takes in the other providers on its main bundle.
  // Dependencies come last, since a provider destroyed here may have held the last reference on
  // them.
  if (const auto loader = TryGetAssetBundleLoader(_bundleQuery->GetMainBundleName(assetInfo))) {
    loader->TryDestroyProviders(*this);
    TryDestroy(loader);
  }
  for (const std::string& name : _bundleQuery->GetDependBundleNames(assetInfo)) {
    TryDestroy(TryGetAssetBundleLoader(name));
  }
}

void ResourceManager::ForceUnloadAllAssets() {
  for (const auto& handle : sceneHandles) {
    if (handle->PackageName() == PackageName && !handle->IsDone()) {
      throw std::logic_error("ForceUnloadAllAssets cannot  be called when loading the scene !");
    }
  }
  // Providers are brought to an end here; DestroyAll alone destroys them in whatever state they
  // are.
  const auto providers = Providers();
  std::ranges::for_each(providers, &ProviderBase::ReleaseAllHandles);
  std::ranges::for_each(providers, &ProviderBase::ForceDestroyComplete);
  DestroyAll();
}

// Once this package's providers are gone, a reference still left on a loader comes from elsewhere,
// which is what the loop over the loaders relies on.
void ResourceManager::DestroyAll() {
  for (const auto& provider : Providers()) {
    provider->ReleaseAllHandles();
    provider->Destroy();
  }
  std::erase_if(sceneHandles, [this](const auto& handle) { return handle->PackageName() == PackageName; });

  // Both tables are empty before a loader is finished, so one that gets created meanwhile lands in
  // the fresh list and not in the one being walked.
  _loaderDic.clear();
  for (const auto& loader : std::exchange(_loaderList, {})) {
    if (!IsOwn(*loader)) continue;
    // What is referenced now is in use by another package, which lists it too and takes it over.
    if (loader->RefCount() > 0) {
      // Without a manager it passes IsOwn everywhere, and the first manager to update it makes it
      // its own.
      loader->SetImpl({});
      continue;
    }
    loader->ForceDestroyComplete();
    loader->Destroy();
  }
  engine::Resources::UnloadUnused();
}

bool ResourceManager::HasAnyLoader() const {
  return std::ranges::any_of(_loaderList,
                             [this](const auto& loader) { return IsOwn(*loader) && !loader->IsDestroyed(); });
}

std::shared_ptr<BundleLoaderBase> ResourceManager::TryGetAssetBundleLoader(const std::string& bundleName) {
  const auto entry = _loaderDic.find(bundleName);
  return entry == _loaderDic.end() || entry->second->IsDestroyed() ? nullptr : entry->second;
}

std::vector<DebugProviderInfo> ResourceManager::GetDebugReportInfos() const {
  std::vector<DebugProviderInfo> infos;
  for (const auto& [key, provider] : _providerDic) {
    DebugProviderInfo& info = infos.emplace_back();
    info.AssetPath = provider->MainAssetInfo.AssetPath();
    info.RefCount = provider->RefCount();
    info.Status = ToString(provider->Status());
    provider->GetBundleDebugInfos(info.DependBundleInfos);
  }
  std::ranges::sort(infos, {}, &DebugProviderInfo::AssetPath);
  return infos;
}

// Goes through the virtual lookup, so a sub-game may get a loader made by "Platform"; only a
// loader made here is given this manager.
std::shared_ptr<BundleLoaderBase> ResourceManager::CreateOwnerAssetBundleLoader(const BundleInfo& bundleInfo) {
  const std::string& name = bundleInfo.Bundle->BundleName;
  auto loader = TryGetAssetBundleLoader(name);
  if (!loader) {
    loader = CreateAssetBundleLoaderInternal(bundleInfo);
    loader->SetImpl(weak_from_this());
  }
  // Lists a loader when the name had none or another: a new or newly borrowed one replaces null, a
  // new one replaces a destroyed one, and a loader that is already entered changes nothing.
  if (std::exchange(_loaderDic[name], loader) != loader) _loaderList.push_back(loader);
  return loader;
}

DependAssetBundles ResourceManager::CreateDependAssetBundleLoaders(const std::vector<BundleInfo>& bundleInfos) {
  DependAssetBundles loaders;
  for (const BundleInfo& info : bundleInfos) loaders.DependList.push_back(CreateOwnerAssetBundleLoader(info));
  return loaders;
}

std::shared_ptr<BundleLoaderBase> ResourceManager::CreateAssetBundleLoaderInternal(const BundleInfo& bundleInfo) const {
  if (_simulationOnEditor) return std::make_shared<VirtualBundleFileLoader>(bundleInfo);
  if (bundleInfo.Bundle->Buildpipeline == ToString(EDefaultBuildPipeline::RawFileBuildPipeline)) {
    return std::make_shared<RawBundleFileLoader>(bundleInfo);
  }
  return std::make_shared<AssetBundleFileLoader>(bundleInfo);
}

// A copy that holds its providers, since Destroy takes them out of the table while callers
// iterate.
std::vector<std::shared_ptr<ProviderBase>> ResourceManager::Providers() const {
  std::vector<std::shared_ptr<ProviderBase>> providers;
  providers.reserve(_providerDic.size());
  for (const auto& [key, provider] : _providerDic) providers.push_back(provider);
  return providers;
}

bool ResourceManager::IsOwn(const BundleLoaderBase& loader) const {
  const auto impl = loader.Impl();
  return !impl || impl.get() == this;
}

void ResourceManager::ForgetDestroyedLoaders() {
  // Each loader in the table is in the list too, so if nothing was erased here, the table has
  // nothing to drop.
  if (std::erase_if(_loaderList, std::mem_fn(&BundleLoaderBase::IsDestroyed)) == 0) return;
  std::erase_if(_loaderDic, [](const auto& entry) { return entry.second->IsDestroyed(); });
}

std::shared_ptr<BundleLoaderBase> SubGameResourceManager::TryGetAssetBundleLoader(const std::string& bundleName) {
  // The own table comes first and includes loaders borrowed earlier. A loader found at "Platform"
  // is returned without being entered; CreateOwnerAssetBundleLoader does that.
  if (auto loader = ResourceManager::TryGetAssetBundleLoader(bundleName)) return loader;
  const auto platform = IPlatformPackage::IsSharedBundle(bundleName) ? _findPlatform() : nullptr;
  return platform ? platform->GetBundleLoader(bundleName) : nullptr;
}

}  // namespace assets
