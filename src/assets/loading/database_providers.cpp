/*
 * Serves loads from the project directory: the files listed for an asset's bundle are opened as a
 * folder archive that stands in for the bundle, and a raw file is located by its asset path.
 */
#include "assets/loading/database_providers.h"

#include <filesystem>

#include "assets/core/file_utility.h"
#include "assets/loading/resource_manager.h"
#include "engine/application/device.h"

namespace assets {

std::shared_ptr<engine::Bundle> OpenProjectFiles(ResourceManager& manager, const AssetInfo& assetInfo) {
  auto paths = manager.BundleQuery().GetMainBundleInfo(assetInfo).IncludeAssetsInEditor;
  return engine::Bundle::FromArchive(
      engine::Archive::OpenFolder(engine::Device::Current().projectDirectory, std::move(paths)));
}

void DatabaseRawFileProvider::BeginLoad() {
  const std::string path =
      std::filesystem::path(engine::Device::Current().projectDirectory) / MainAssetInfo.AssetPath();
  // Thrown before RawFilePath is set; CheckBundle logs it and fails the load.
  if (!FileUtility::Exists(path)) throw std::runtime_error("Raw file not found : " + path);
  RawFilePath = path;
}

}  // namespace assets
