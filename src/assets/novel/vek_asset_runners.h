#pragma once

#include "assets/package/resource_package.h"
#include "engine/novel/resource_runner.h"

namespace assets {

/// Where a package keeps the resource at a path of the visual-novel engine: the path's last two parts, joined by an
/// underscore.
std::string PackageLocationOf(const std::string& enginePath);

/// Loads the resource at one engine path from the package, waiting frame by frame. The handle of an asset that it
/// found goes to the keeper, which holds it until the resource is disposed of.
class VekAssetResourceLoader final : public engine::novel::LoadResourceRunner {
 public:
  using LogAction = std::function<void(const std::string&)>;
  /// Takes over the handle of a load that found its asset. Any other is released.
  using HandleKeeper = std::function<void(std::shared_ptr<AssetHandle>)>;

  /// Without a package, the resource has no object.
  VekAssetResourceLoader(const std::string& resourceAddress, engine::AssetType type,
                         std::shared_ptr<ResourcePackage> package, LogAction logAction, HandleKeeper keepHandle);

 private:
  Routine<> RunAsync() override;

  std::shared_ptr<ResourcePackage> _package;
  LogAction _logAction;
  HandleKeeper _keepHandle;
};

/// The listed paths of the requested type directly in a folder. It answers at once.
class VekAssetResourceLocator final : public engine::novel::LocateResourcesRunner {
 public:
  VekAssetResourceLocator(std::string path, engine::AssetType type, std::vector<AssetInfo> infos)
      : RunnerWithResult(std::move(path), type), _infos(std::move(infos)) {}

 private:
  Routine<> RunAsync() override;

  std::vector<AssetInfo> _infos;
};

/// The folders directly in a folder that the listed paths lead through. It answers at once.
class VekAssetFolderLocator final : public engine::novel::LocateFoldersRunner {
 public:
  VekAssetFolderLocator(std::string path, std::vector<AssetInfo> infos)
      : RunnerWithResult(std::move(path), engine::AssetType::Any()), _infos(std::move(infos)) {}

 private:
  Routine<> RunAsync() override;

  std::vector<AssetInfo> _infos;
};

}  // namespace assets
