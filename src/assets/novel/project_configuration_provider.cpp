#include "assets/novel/project_configuration_provider.h"

#include "assets/package/vek_assets.h"
#include "engine/core/log.h"

namespace assets {

ProjectConfigurationProvider::ProjectConfigurationProvider(std::string vekAssetPackageName) {
  _vekAssetPackageName = std::move(vekAssetPackageName);
  for (const Configuration::Kind& kind : Configuration::Kinds()) Keep(kind, *LoadOrDefault(kind));
}

auto ProjectConfigurationProvider::LoadOrDefault(const Configuration::Kind& kind) -> std::shared_ptr<Configuration> {
  const auto package = VekAssets::GetPackage(_vekAssetPackageName);
  engine::Log::Info("[ProjectConfigurationProvider]: 从 " + _vekAssetPackageName + " 加载 " + kind.type.Name());
  const auto asset = package ? package->LoadAssetSync(kind.type.Name())->AssetObject() : nullptr;
  return kind.type.Accepts(asset) ? std::static_pointer_cast<Configuration>(asset) : kind.instantiate(nullptr);
}

}  // namespace assets
