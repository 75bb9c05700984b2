#pragma once

#include "assets/package/resource_package.h"
#include "engine/novel/provider_manager.h"
#include "engine/novel/resource_provider.h"

namespace assets {

/// Serves the visual-novel engine from a package's assets that are tagged "Vellumar". It lists them once, on the first
/// request, so it does not see what a later manifest adds. If there is no such package, every answer is empty.
class VekAssetResourceProvider : public engine::novel::ResourceProvider {
 public:
  using Resource = engine::novel::Resource;

  static constexpr const char* MainLabel = "Vellumar";

  explicit VekAssetResourceProvider(const std::string& packageName) { InitPackage(packageName); }

  bool SupportsType(engine::AssetType) const override { return true; }
  Routine<Resource> LoadResourceAsync(std::string path, engine::AssetType type) override;
  /// Finds only a path that is itself a package location.
  Routine<std::vector<std::string>> LocateResourcesAsync(std::string path, engine::AssetType type) override;
  Routine<std::vector<engine::novel::Folder>> LocateFoldersAsync(std::string path) override;
  Routine<bool> ResourceExistsAsync(std::string path, engine::AssetType type) override;

 protected:
  std::shared_ptr<engine::novel::LoadResourceRunner> CreateLoadResourceRunner(const std::string& path,
                                                                              engine::AssetType type) override;
  std::shared_ptr<engine::novel::LocateResourcesRunner> CreateLocateResourcesRunner(const std::string& path,
                                                                                    engine::AssetType type) override;
  std::shared_ptr<engine::novel::LocateFoldersRunner> CreateLocateFoldersRunner(const std::string& path) override;
  void DisposeResource(const Resource& resource) override;
  bool AreTypesCompatible(OptionalType, engine::AssetType) const override { return true; }

  virtual std::vector<AssetInfo> LoadAllLocations();
  virtual void CacheLocations(const std::vector<AssetInfo>& infos);

 private:
  /// By engine path.
  using Handles = std::multimap<std::string, std::shared_ptr<AssetHandle>>;

  void InitPackage(const std::string& packageName);
  void EnsureListing();

  std::shared_ptr<ResourcePackage> _package;
  std::optional<std::vector<AssetInfo>> _infos;
  std::shared_ptr<Handles> _handles = std::make_shared<Handles>();
};

/// The part of the engine's provider settings that concerns packages.
struct VekAssetProviderSettings {
  /// Selects VekAssetResourceProvider in a list of providers.
  static constexpr const char* VekAssetTypeName = "assets::VekAssetResourceProvider";

  std::string VekPackageName = "Common";
};

class VekAssetProviderManager : public engine::novel::ProviderManager {
 public:
  explicit VekAssetProviderManager(VekAssetProviderSettings settings = {}) : _settings(std::move(settings)) {}

 protected:
  std::shared_ptr<engine::novel::ResourceProvider> CreateProvider(const std::string& typeName) override {
    return typeName == VekAssetProviderSettings::VekAssetTypeName ? InitializeVekAssetProvider() : nullptr;
  }
  virtual std::shared_ptr<engine::novel::ResourceProvider> InitializeVekAssetProvider() {
    return std::make_shared<VekAssetResourceProvider>(_settings.VekPackageName);
  }

 private:
  VekAssetProviderSettings _settings;
};

}  // namespace assets
