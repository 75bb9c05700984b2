#pragma once

#include <map>
#include <optional>

#include "engine/core/event.h"
#include "engine/novel/resource_runner.h"

namespace engine::novel {

/// Where the visual-novel engine gets its resources from. It keeps what is loaded and lets equal requests share one
/// runner; a derived class supplies the runners. Held by shared_ptr. Main thread only.
class ResourceProvider : public std::enable_shared_from_this<ResourceProvider> {
 public:
  virtual ~ResourceProvider() = default;

  virtual bool SupportsType(AssetType type) const = 0;
  virtual Routine<Resource> LoadResourceAsync(std::string path, AssetType type);
  /// Answered from the location cache, once that holds anything.
  virtual Routine<std::vector<std::string>> LocateResourcesAsync(std::string path, AssetType type);
  virtual Routine<std::vector<Folder>> LocateFoldersAsync(std::string path);
  virtual Routine<bool> ResourceExistsAsync(std::string path, AssetType type) = 0;

  /// By path alone.
  bool ResourceLoaded(const std::string& path) const { return _loadedResources.contains(path); }
  /// Does nothing for a resource that is not loaded.
  void UnloadResource(const std::string& path);

  /// The provider's message log.
  Event<const std::string&> messageLogged;

 protected:
  using OptionalType = std::optional<AssetType>;

  virtual std::shared_ptr<LoadResourceRunner> CreateLoadResourceRunner(const std::string& path, AssetType type) = 0;
  virtual std::shared_ptr<LocateResourcesRunner> CreateLocateResourcesRunner(const std::string& path,
                                                                             AssetType type) = 0;
  virtual std::shared_ptr<LocateFoldersRunner> CreateLocateFoldersRunner(const std::string& path) = 0;
  virtual void DisposeResource(const Resource& resource) = 0;
  virtual bool AreTypesCompatible(OptionalType sourceType, AssetType targetType) const = 0;

  bool IsLocationCached(const std::string& path, AssetType type) const { return !LocateCached(path, type).empty(); }
  std::vector<std::string> LocateCached(const std::string& path, AssetType type) const;

  std::multimap<std::string, OptionalType> _locationCache;

 private:
  /// By path and type name.
  template <class Runner>
  using Running = std::map<std::pair<std::string, std::string>, std::weak_ptr<Runner>>;

  template <class Runner, class Create>
  static std::shared_ptr<Runner> JoinOrStart(Running<Runner>& running, const std::string& path, AssetType type,
                                             Create create);

  std::map<std::string, Resource> _loadedResources;
  std::map<std::string, std::vector<Folder>> _locatedFolders;
  Running<LoadResourceRunner> _loadRunners;
  Running<LocateResourcesRunner> _locateRunners;
};

}  // namespace engine::novel
