#include "assets/novel/vek_asset_resource_provider.h"

#include <algorithm>

#include "assets/novel/vek_asset_runners.h"
#include "assets/package/vek_assets.h"
#include "engine/core/log.h"

namespace assets {

using engine::AssetType;
namespace novel = engine::novel;

Routine<novel::Resource> VekAssetResourceProvider::LoadResourceAsync(std::string path, AssetType type) {
  EnsureListing();
  return ResourceProvider::LoadResourceAsync(std::move(path), type);
}

Routine<std::vector<std::string>> VekAssetResourceProvider::LocateResourcesAsync(std::string path, AssetType type) {
  EnsureListing();
  return ResourceProvider::LocateResourcesAsync(std::move(path), type);
}

Routine<std::vector<novel::Folder>> VekAssetResourceProvider::LocateFoldersAsync(std::string path) {
  EnsureListing();
  return ResourceProvider::LocateFoldersAsync(std::move(path));
}

Routine<bool> VekAssetResourceProvider::ResourceExistsAsync(std::string path, AssetType type) {
  const std::string location = PackageLocationOf(path);
  if (!_locationCache.empty()) co_return IsLocationCached(location, type);
  if (!SupportsType(type)) co_return false;
  if (ResourceLoaded(location)) co_return true;
  const std::vector<std::string> located = co_await LocateResourcesAsync(location, type);
  co_return std::ranges::find(located, location) != located.end();
}

std::shared_ptr<novel::LoadResourceRunner> VekAssetResourceProvider::CreateLoadResourceRunner(const std::string& path,
                                                                                              AssetType type) {
  const auto log = [weak = weak_from_this()](const std::string& message) {
    if (const auto self = weak.lock()) self->messageLogged.Raise(message);
  };
  const auto keep = [handles = _handles, path](std::shared_ptr<AssetHandle> handle) {
    handles->emplace(path, std::move(handle));
  };
  return std::make_shared<VekAssetResourceLoader>(path, type, _package, log, keep);
}

std::shared_ptr<novel::LocateResourcesRunner> VekAssetResourceProvider::CreateLocateResourcesRunner(
    const std::string& path, AssetType type) {
  return std::make_shared<VekAssetResourceLocator>(path, type, _infos.value());
}

std::shared_ptr<novel::LocateFoldersRunner> VekAssetResourceProvider::CreateLocateFoldersRunner(
    const std::string& path) {
  return std::make_shared<VekAssetFolderLocator>(path, _infos.value());
}

void VekAssetResourceProvider::DisposeResource(const Resource& resource) {
  while (const auto entry = _handles->extract(resource.path)) {
    if (entry.mapped()->IsValid()) entry.mapped()->Release();
  }
  if (resource.IsValid() && _package->HasActiveManifest()) {
    _package->TryUnloadUnusedAsset(PackageLocationOf(resource.path));
  }
}

std::vector<AssetInfo> VekAssetResourceProvider::LoadAllLocations() {
  auto infos = _package ? _package->GetAssetInfos(MainLabel) : std::vector<AssetInfo>();
  CacheLocations(infos);
  return infos;
}

void VekAssetResourceProvider::CacheLocations(const std::vector<AssetInfo>& infos) {
  for (const AssetInfo& info : infos) _locationCache.emplace(info.Address(), info.AssetType());
}

void VekAssetResourceProvider::InitPackage(const std::string& packageName) {
  _package = VekAssets::GetPackage(packageName);
  if (!_package) engine::Log::Error("资源包" + packageName + "未找到");
}

void VekAssetResourceProvider::EnsureListing() {
  if (!_infos) _infos = LoadAllLocations();
}

}  // namespace assets
