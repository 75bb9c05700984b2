/*
 * Brings a package from raw parameters to a running play mode, then passes its requests on to that
 * mode, its manifest and its managers. InitializeAsync picks the mode, builds the managers and
 * starts the mode; the operation it returns later sets _initializeStatus when it completes. The
 * guards at the end of the file read that status, so loading, download and cache requests throw
 * until it is Succeed. Those that need a manifest go through ModeWithManifest, Manifest or
 * Resources, which also require an active one. DestroyPackage undoes the set-up, after which
 * InitializeAsync can be called again.
 */
#include "assets/package/resource_package.h"

#include "assets/core/vek_logger.h"
#include "assets/package/vek_assets.h"
#include "assets/playmodes/editor_simulate_mode.h"
#include "assets/playmodes/offline_play_mode.h"
#include "assets/playmodes/sub_game_host_play_mode.h"
#include "assets/playmodes/web_play_mode.h"
#include "engine/application/device.h"

namespace assets {
namespace {

// Gives null on a mismatch, where a cast to a reference would throw. Classes derived from
// Parameters match too, so one test against a base such as HostedParameters can cover several
// modes.
template <class Parameters>
const Parameters* As(const InitializeParameters& parameters) {
  return dynamic_cast<const Parameters*>(&parameters);
}

// Derives the mode from the dynamic type of the parameters; the first match wins. The editor and
// web modes are also tied to their platform, so web parameters on any platform but Web throw
// instead of choosing a mode.
EPlayMode ChoosePlayMode(const InitializeParameters& parameters) {
  const engine::Platform platform = engine::Device::Current().platform;
  if (As<OfflinePlayModeParameters>(parameters)) return EPlayMode::OfflinePlayMode;
  if (As<HostPlayModeParameters>(parameters)) return EPlayMode::HostPlayMode;
  if (As<SubGameHostPlayModeParameters>(parameters)) return EPlayMode::SubGameHostPlayMode;
  if (As<EditorSimulateModeParameters>(parameters)) {
    if (platform != engine::Platform::Editor) throw std::logic_error("Editor simulate mode only support the editor !");
    return EPlayMode::EditorSimulateMode;
  }
  if (As<WebPlayModeParameters>(parameters)) {
    if (platform != engine::Platform::Web) throw std::logic_error("WebPlayMode only support WebGL plateform !");
    return EPlayMode::WebPlayMode;
  }
  throw std::logic_error("These parameters name no play mode !");
}

/// A mode with a server needs both of its services: the remote one for what it fetches, the built-in one for what ships
/// with the application. The web mode's mini-game cache may be absent.
void CheckServices(const InitializeParameters& parameters) {
  const auto* online = As<OnlineParameters>(parameters);
  // Parameters that are not OnlineParameters have no services to check and pass.
  if (!online) return;
  if (!online->RemoteServices) throw std::invalid_argument("IRemoteServices is null.");
  if (!online->BuildinQueryServices) throw std::invalid_argument("IBuildinQueryServices is null.");
  const auto* hosted = As<HostedParameters>(parameters);
  // Delivery is optional, but a query service without a load service is refused, since files it
  // reports could not then be loaded. With neither of the two, or with only the load service, the
  // check passes.
  if (hosted && hosted->DeliveryQueryServices && !hosted->DeliveryLoadServices) {
    throw std::invalid_argument("IDeliveryLoadServices is null.");
  }
}

}  // namespace

std::shared_ptr<InitializationOperation> ResourcePackage::InitializeAsync(const InitializeParameters& parameters) {
  // A failed try still holds its managers and its operation. Tearing it down clears
  // _initialization, which lets the next line accept a retry; a try that is running or has
  // succeeded still throws there.
  if (_initializeStatus == EOperationStatus::Failed) DestroyPackage();
  if (_initialization) throw std::logic_error("ResourcePackage is initialized yet.");
  // Both checks come before any manager is made, so bad parameters throw without leaving a
  // half-built package. After a failed try the old state is already gone by then, and the status
  // is None.
  const EPlayMode playMode = ChoosePlayMode(parameters);
  CheckServices(parameters);

  // Must be set first: CreateManagers and StartPlayMode both read _playMode.
  _playMode = playMode;
  CreateManagers(parameters);
  _initialization = StartPlayMode(parameters);
  // Has to follow StartPlayMode, because CreatePlayMode is what fills _bundleQuery; earlier, the
  // manager would be given a null query.
  _resourceMgr->Initialize(_playMode == EPlayMode::EditorSimulateMode, parameters.AutoDestroyAssetProvider,
                           _bundleQuery);
  // The weak pointer keeps the operation from prolonging the package's life. Comparing addresses
  // ignores an operation that is no longer the present try: if the package was destroyed and
  // initialised again, a late result of the first try cannot overwrite the status of the second.
  _initialization->Completed([weak = weak_from_this()](AsyncOperationBase& operation) {
    const auto self = weak.lock();
    if (self && self->_initialization.get() == &operation) self->_initializeStatus = operation.Status();
  });
  return _initialization;
}

// Builds the managers for one try. The download manager is held twice, in _assist for the play
// mode and in _downloadMgr for UpdatePackage and DestroyPackage, and both must be the same object.
void ResourcePackage::CreateManagers(const InitializeParameters& parameters) {
  _downloadMgr = std::make_shared<DownloadManager>(PackageName, parameters.BreakpointResumeFileSize);
  _assist = {std::make_shared<CacheManager>(PackageName, parameters.CacheBootVerifyLevel),
             std::make_shared<PersistentManager>(PackageName), _downloadMgr, std::make_shared<ResourceLoader>()};
  _assist.Persistent->Initialize(parameters.BuildinRootDirectory, parameters.SandboxRootDirectory,
                                 parameters.CacheFileAppendExtension);
  const auto* hosted = As<HostedParameters>(parameters);
  // Modes that are not hosted have no delivery service, so the loader gets null for it.
  _assist.Loader->Init(parameters.DecryptionServices, hosted ? hosted->DeliveryLoadServices : nullptr);
  // A sub-game's manager also gets a lookup for the platform package, the same kind that its play
  // mode receives in StartPlayMode.
  _resourceMgr = _playMode == EPlayMode::SubGameHostPlayMode
                     ? std::make_shared<SubGameResourceManager>(PackageName, FindPlatform())
                     : std::make_shared<ResourceManager>(PackageName);
}

// Stores one object behind two interfaces: _playModeImpl serves the package's requests,
// _bundleQuery serves the resource manager. The concrete type is returned because InitializeAsync
// takes different arguments in each mode. The reference stays valid while these members hold the
// object.
template <class Mode, class... Args>
Mode& ResourcePackage::CreatePlayMode(Args&&... args) {
  const auto mode = std::make_shared<Mode>(PackageName, std::forward<Args>(args)...);
  _playModeImpl = mode;
  _bundleQuery = mode;
  return *mode;
}

// Creates the mode object and starts its initialisation. The branches follow the parameter type,
// as in ChoosePlayMode, so the offline mode at the end is reached only by parameters that matched
// nothing above it.
std::shared_ptr<InitializationOperation> ResourcePackage::StartPlayMode(const InitializeParameters& parameters) {
  if (const auto* hosted = As<HostedParameters>(parameters)) {
    // Both hosted modes take the same arguments, so the sub-game mode is started through a
    // reference to HostPlayModeImpl.
    HostPlayModeImpl& mode = _playMode == EPlayMode::HostPlayMode
                                 ? CreatePlayMode<HostPlayModeImpl>()
                                 : CreatePlayMode<SubGameHostPlayModeImpl>(FindPlatform());
    return mode.InitializeAsync(_assist, hosted->BuildinQueryServices, hosted->DeliveryQueryServices,
                                hosted->RemoteServices);
  }
  if (const auto* web = As<WebPlayModeParameters>(parameters)) {
    return CreatePlayMode<WebPlayModeImpl>().InitializeAsync(_assist, web->BuildinQueryServices, web->RemoteServices,
                                                             web->WechatQueryServices);
  }
  if (const auto* editor = As<EditorSimulateModeParameters>(parameters)) {
    return CreatePlayMode<EditorSimulateModeImpl>().InitializeAsync(_assist, editor->SimulateManifestFilePath);
  }
  return CreatePlayMode<OfflinePlayModeImpl>().InitializeAsync(_assist);
}

// Returns a function, not the package itself, so the lookup happens at each call. The platform
// package may therefore be created after the sub-game, or replaced, and a caller must expect null
// while it does not exist.
PlatformLookup ResourcePackage::FindPlatform() const {
  // A sub-game of that very name would ask itself for ever.
  if (PackageName == kName) return [] { return nullptr; };
  return [] { return VekAssets::GetPackage(kName); };
}

// Each local copy keeps its manager alive if the update ends up destroying this package.
// _downloadMgr is read only after the first update, so in that case it is already null and is
// skipped.
void ResourcePackage::UpdatePackage() {
  if (const auto resourceMgr = _resourceMgr) resourceMgr->Update();
  if (const auto downloadMgr = _downloadMgr) downloadMgr->Update();
}

// Does nothing unless a try was begun, so a second call is harmless. Past that test the managers
// exist, because InitializeAsync creates them before it sets _initialization. Each member is
// emptied before its object is torn down, so code called back from DestroyAll finds an
// uninitialised package, not a half-destroyed one.
void ResourcePackage::DestroyPackage() {
  if (!std::exchange(_initialization, nullptr)) return;
  _initializeStatus = EOperationStatus::None;
  _playModeImpl.reset();
  _bundleQuery.reset();
  std::exchange(_resourceMgr, nullptr)->DestroyAll();
  std::exchange(_downloadMgr, nullptr)->DestroyAll();
  std::exchange(_assist, {}).Cache->ClearAll();
  OperationSystem::ClearPackageOperation(PackageName);
}

std::shared_ptr<UpdatePackageVersionOperation> ResourcePackage::UpdatePackageVersionAsync(bool appendTimeTicks,
                                                                                          int timeout) {
  CheckInitialized();
  return _playModeImpl->UpdatePackageVersionAsync(appendTimeTicks, timeout);
}

std::shared_ptr<UpdatePackageManifestOperation> ResourcePackage::UpdatePackageManifestAsync(std::string packageVersion,
                                                                                            bool autoSaveVersion,
                                                                                            int timeout) {
  CheckInitialized();
  // Only a warning: the update goes ahead even while bundles are loaded.
  if (_resourceMgr->HasAnyLoader()) {
    VekLogger::Warning(
        "Found loaded bundle before update manifest ! Recommended to call the  ForceUnloadAllAssets method to release "
        "loaded bundle !");
  }
  return _playModeImpl->UpdatePackageManifestAsync(std::move(packageVersion), autoSaveVersion, timeout);
}

std::shared_ptr<PreDownloadContentOperation> ResourcePackage::PreDownloadContentAsync(std::string packageVersion,
                                                                                      int timeout) {
  CheckInitialized();
  return _playModeImpl->PreDownloadContentAsync(std::move(packageVersion), timeout);
}

void ResourcePackage::ClearPackageSandbox() {
  CheckInitialized();
  // The order matters: if deleting the folder throws, the cache records are kept, as files may
  // still be there.
  _assist.Persistent->DeleteSandboxPackageFolder();
  _assist.Cache->ClearAll();
}

std::shared_ptr<ClearUnusedCacheFilesOperation> ResourcePackage::ClearUnusedCacheFilesAsync() {
  // Called for its checks alone, so that a missing manifest throws here and not later inside the
  // running operation.
  Manifest();
  // Asked by the operation for cached files, possibly after the package is gone. It then answers
  // true, so a file is not taken for unused merely because nobody can tell.
  const auto isIncluded = [weak = weak_from_this()](const std::string& cacheGUID) {
    const auto self = weak.lock();
    return !self || self->IsIncludeBundleFile(cacheGUID);
  };
  return OperationSystem::Start<ClearUnusedCacheFilesOperation>(PackageName, isIncluded, _assist.Cache);
}

std::shared_ptr<ClearAllCacheFilesOperation> ResourcePackage::ClearAllCacheFilesAsync() {
  // Needs an initialised package but no manifest, unlike ClearUnusedCacheFilesAsync.
  return OperationSystem::Start<ClearAllCacheFilesOperation>(PackageName, Assist().Cache);
}

std::shared_ptr<GetAllCacheFileInfosOperation> ResourcePackage::GetAllCacheFileInfosAsync(std::string packageVersion) {
  return OperationSystem::Start<GetAllCacheFileInfosOperation>(PackageName, Assist().Persistent, Assist().Cache,
                                                               std::move(packageVersion));
}

bool ResourcePackage::IsIncludeBundleFile(const std::string& cacheGUID) const {
  // The manifest is fetched first, so this throws without one in the editor mode as well. With
  // one, that mode reports every GUID as included.
  return Manifest()->IsIncludeBundleFile(cacheGUID) || _playMode == EPlayMode::EditorSimulateMode;
}

AssetInfo ResourcePackage::GetAssetInfo(const std::string& location, OptionalType type) const {
  return Manifest()->ConvertLocationToAssetInfo(location, type);
}

AssetInfo ResourcePackage::GetAssetInfoByGUID(const std::string& assetGUID, OptionalType type) const {
  return Manifest()->ConvertAssetGUIDToAssetInfo(assetGUID, type);
}

bool ResourcePackage::CheckLocationValid(const std::string& location) const {
  // An empty path stands for a location that the manifest cannot map.
  return !Manifest()->TryMappingToAssetPath(location).empty();
}

bool ResourcePackage::IsNeedDownloadFromRemote(const AssetInfo& assetInfo) {
  // Taken before the validity test, so a package that is not ready throws even for an invalid
  // info. Once it is ready, an invalid info gives a warning and false, which does not mean that
  // the asset is present locally.
  const auto mode = ModeWithManifest();
  if (assetInfo.IsInvalid()) {
    VekLogger::Warning(assetInfo.Error());
    return false;
  }
  return mode->IsNeedDownloadFromRemote(assetInfo);
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetAsync(const AssetInfo& assetInfo, std::uint32_t priority) {
  return Resources()->LoadAssetAsync(assetInfo, priority);
}

std::shared_ptr<SubAssetsHandle> ResourcePackage::LoadSubAssetsAsync(const AssetInfo& assetInfo,
                                                                     std::uint32_t priority) {
  return Resources()->LoadSubAssetsAsync(assetInfo, priority);
}

std::shared_ptr<AllAssetsHandle> ResourcePackage::LoadAllAssetsAsync(const AssetInfo& assetInfo,
                                                                     std::uint32_t priority) {
  return Resources()->LoadAllAssetsAsync(assetInfo, priority);
}

std::shared_ptr<RawFileHandle> ResourcePackage::LoadRawFileAsync(const AssetInfo& assetInfo, std::uint32_t priority) {
  return Resources()->LoadRawFileAsync(assetInfo, priority);
}

std::shared_ptr<SceneHandle> ResourcePackage::LoadSceneAsync(const AssetInfo& assetInfo, engine::SceneMode sceneMode,
                                                             bool suspendLoad, std::uint32_t priority) {
  return Resources()->LoadSceneAsync(assetInfo, sceneMode, suspendLoad, priority);
}

auto ResourcePackage::CreateResourceDownloader(int maxNumber, int failedTryAgain, int timeout) -> Downloader {
  // The braces fill the batch options by position: 10, 3, 60 means at most 10 at once, 3 retries
  // and a time-out of 60 seconds.
  return ModeWithManifest()->CreateResourceDownloaderByAll({maxNumber, failedTryAgain, timeout});
}

auto ResourcePackage::CreateResourceDownloader(const std::string& tag, int maxNumber, int failedTryAgain, int timeout)
    -> Downloader {
  return CreateResourceDownloader(Tags{tag}, maxNumber, failedTryAgain, timeout);
}

auto ResourcePackage::CreateResourceDownloader(const Tags& tags, int maxNumber, int failedTryAgain, int timeout)
    -> Downloader {
  return ModeWithManifest()->CreateResourceDownloaderByTags(tags, {maxNumber, failedTryAgain, timeout});
}

auto ResourcePackage::CreateBundleDownloader(const std::string& location, int maxNumber, int failedTryAgain,
                                             int timeout) -> Downloader {
  return CreateBundleDownloader(GetAssetInfo(location), maxNumber, failedTryAgain, timeout);
}

auto ResourcePackage::CreateBundleDownloader(const Locations& locations, int maxNumber, int failedTryAgain, int timeout)
    -> Downloader {
  std::vector<AssetInfo> assetInfos;
  assetInfos.reserve(locations.size());
  // Order and duplicates are kept: three locations, two of them equal, give three infos. An empty
  // list skips the loop, and the package's state is then checked by the last overload.
  for (const std::string& location : locations) assetInfos.push_back(GetAssetInfo(location));
  return CreateBundleDownloader(assetInfos, maxNumber, failedTryAgain, timeout);
}

auto ResourcePackage::CreateBundleDownloader(const AssetInfo& assetInfo, int maxNumber, int failedTryAgain, int timeout)
    -> Downloader {
  // The element type is deduced as AssetInfo, which selects the overload below, where the other
  // bundle forms end as well.
  return CreateBundleDownloader(std::vector{assetInfo}, maxNumber, failedTryAgain, timeout);
}

auto ResourcePackage::CreateBundleDownloader(const std::vector<AssetInfo>& assetInfos, int maxNumber,
                                             int failedTryAgain, int timeout) -> Downloader {
  return ModeWithManifest()->CreateResourceDownloaderByPaths(assetInfos, {maxNumber, failedTryAgain, timeout});
}

auto ResourcePackage::CreateResourceUnpacker(int maxNumber, int failedTryAgain) -> Unpacker {
  // Unpacking takes no time-out, so that option keeps its default.
  return ModeWithManifest()->CreateResourceUnpackerByAll({maxNumber, failedTryAgain});
}

auto ResourcePackage::CreateResourceUnpacker(const std::string& tag, int maxNumber, int failedTryAgain) -> Unpacker {
  return CreateResourceUnpacker(Tags{tag}, maxNumber, failedTryAgain);
}

auto ResourcePackage::CreateResourceUnpacker(const Tags& tags, int maxNumber, int failedTryAgain) -> Unpacker {
  return ModeWithManifest()->CreateResourceUnpackerByTags(tags, {maxNumber, failedTryAgain});
}

std::shared_ptr<ResourceImporterOperation> ResourcePackage::CreateResourceImporter(
    const std::vector<std::string>& filePaths, int maxNumber, int failedTryAgain) {
  return ModeWithManifest()->CreateResourceImporterByFilePaths(filePaths, {maxNumber, failedTryAgain});
}

std::optional<BundleInfo> ResourcePackage::CreateBundleInfo(const std::string& bundleName) {
  // Tests the pointer instead of the status, so it does not throw, and it already answers while
  // the initialisation is running. The same holds for GetBundleLoader and GetDebugPackageData.
  return _bundleQuery ? _bundleQuery->CreateBundleInfo(bundleName) : std::nullopt;
}

std::shared_ptr<BundleLoaderBase> ResourcePackage::GetBundleLoader(const std::string& bundleName) {
  return _resourceMgr ? _resourceMgr->TryGetAssetBundleLoader(bundleName) : nullptr;
}

DebugPackageData ResourcePackage::GetDebugPackageData() const {
  return {PackageName, _resourceMgr ? _resourceMgr->GetDebugReportInfos() : std::vector<DebugProviderInfo>()};
}

// Failure is tested first so that its cause reaches the message. _initialization is set in that
// state, since only the present try can set Failed and DestroyPackage resets both together. None
// and a try still running end in the second error.
void ResourcePackage::CheckInitialized() const {
  if (_initializeStatus == EOperationStatus::Failed) {
    throw std::logic_error("Package initialize failed ! " + _initialization->Error());
  }
  if (_initializeStatus != EOperationStatus::Succeed) throw std::logic_error("Package initialize not completed !");
}

const ResourceAssist& ResourcePackage::Assist() const {
  CheckInitialized();
  return _assist;
}

std::shared_ptr<const PackageManifest> ResourcePackage::Manifest() const {
  return ModeWithManifest()->ActiveManifest();
}

// The status is checked before the manifest, so an uninitialised package reports that and not a
// missing manifest. The returned pointer keeps the mode alive for the caller's whole expression,
// even if the package is destroyed meanwhile.
std::shared_ptr<IPlayMode> ResourcePackage::ModeWithManifest() const {
  CheckInitialized();
  if (!HasActiveManifest()) throw std::logic_error("Not found active package manifest !");
  return _playModeImpl;
}

std::shared_ptr<ResourceManager> ResourcePackage::Resources() const {
  // The result is dropped; the call is there to throw when the package is not ready or has no
  // manifest.
  Manifest();
  return _resourceMgr;
}

}  // namespace assets
