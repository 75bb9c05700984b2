/*
 * Answers requests for resources, locations and folders from what is already known, and otherwise
 * awaits a runner that the derived class creates. Load and locate requests go through JoinOrStart,
 * which lets equal ones share a runner, while a folder request starts its own. Loaded objects and
 * folder lists are then kept by path for later requests.
 */
#include "engine/novel/resource_provider.h"

namespace engine::novel {

template <class Runner, class Create>
std::shared_ptr<Runner> ResourceProvider::JoinOrStart(Running<Runner>& running, const std::string& path, AssetType type,
                                                      Create create) {
  auto& entry = running[{path, type.FullName()}];
  auto runner = entry.lock();
  // The map holds runners weakly, so an entry may have expired. A finished runner is not joined
  // either, even if somebody still holds it: a new request gets a new run.
  if (!runner || runner->IsDone()) {
    // Entered before Start, which runs up to the first wait at once, so an equal request made
    // during that step joins this runner.
    entry = runner = create();
    runner->Start();
  }
  return runner;
}

Routine<Resource> ResourceProvider::LoadResourceAsync(std::string path, AssetType type) {
  // Keeps the provider alive across the wait, since the result is stored in its map afterwards.
  const auto self = shared_from_this();
  const Resource known = ResourceLoaded(path) ? _loadedResources[path] : Resource();
  if (known.IsValid() && type.Accepts(known.object)) co_return known;

  const auto runner = JoinOrStart(_loadRunners, path, type, [&] { return CreateLoadResourceRunner(path, type); });
  co_await runner;
  const Resource resource{path, runner->Result().object};
  // A load that found nothing is not stored, so the next request tries again.
  if (resource.object) _loadedResources[path] = resource;
  co_return resource;
}

Routine<std::vector<std::string>> ResourceProvider::LocateResourcesAsync(std::string path, AssetType type) {
  if (!_locationCache.empty()) co_return LocateCached(path, type);
  const auto runner = JoinOrStart(_locateRunners, path, type, [&] { return CreateLocateResourcesRunner(path, type); });
  co_await runner;
  co_return runner->Result();
}

Routine<std::vector<Folder>> ResourceProvider::LocateFoldersAsync(std::string path) {
  const auto self = shared_from_this();
  if (_locatedFolders.contains(path)) co_return _locatedFolders[path];
  const auto runner = CreateLocateFoldersRunner(path);
  runner->Start();
  co_await runner;
  co_return _locatedFolders[path] = runner->Result();
}

void ResourceProvider::UnloadResource(const std::string& path) {
  // The entry leaves the map before the disposal, so ResourceLoaded is already false while
  // DisposeResource runs.
  if (const auto entry = _loadedResources.extract(path)) DisposeResource(entry.mapped());
}

std::vector<std::string> ResourceProvider::LocateCached(const std::string& path, AssetType type) const {
  std::vector<std::string> paths;
  for (auto [entry, end] = _locationCache.equal_range(path); entry != end; ++entry) {
    if (AreTypesCompatible(entry->second, type)) paths.push_back(entry->first);
  }
  return paths;
}

}  // namespace engine::novel
