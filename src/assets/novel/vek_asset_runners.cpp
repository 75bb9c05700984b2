#include "assets/novel/vek_asset_runners.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/novel/resource_paths.h"

namespace assets {
namespace {

std::vector<std::string> AddressesOf(const std::vector<AssetInfo>& infos) {
  std::vector<std::string> addresses;
  addresses.reserve(infos.size());
  for (const AssetInfo& info : infos) addresses.push_back(info.Address());
  return addresses;
}

}  // namespace

using engine::Clock;
using engine::Log;

std::string PackageLocationOf(const std::string& enginePath) {
  const std::size_t lastSlash = enginePath.rfind('/');
  if (lastSlash == std::string::npos) return enginePath;
  const std::string folder = enginePath.substr(0, lastSlash);
  return folder.substr(folder.rfind('/') + 1) + '_' + enginePath.substr(lastSlash + 1);
}

VekAssetResourceLoader::VekAssetResourceLoader(const std::string& resourceAddress, engine::AssetType type,
                                               std::shared_ptr<ResourcePackage> package, LogAction logAction,
                                               HandleKeeper keepHandle)
    : RunnerWithResult(resourceAddress, type),
      _package(std::move(package)),
      _logAction(std::move(logAction)),
      _keepHandle(std::move(keepHandle)) {
  Log::Info("Vellumar create VekAssetResourceLoader path:" + Path);
}

Routine<> VekAssetResourceLoader::RunAsync() {
  if (!_package) co_return;
  const double startTime = Clock::FrameTime();
  const std::string location = PackageLocationOf(Path);
  Log::Info("Vellumar Loadasset:" + location);

  const auto handle = _package->LoadAssetAsync(location, Type);
  co_await engine::Until([&] { return !handle->IsValid() || handle->IsDone(); });
  const auto asset = handle->AssetObject();
  asset ? _keepHandle(handle) : handle->Release();
  Log::Info("Vellumar assset:" + location + "  load done");
  SetResult({Path, asset});

  const double seconds = std::round((Clock::FrameTime() - startTime) * 1000) / 1000;
  engine::Notify(_logAction, fmt::format("Resource `{}` loaded over {} seconds.", Path, seconds));
}

Routine<> VekAssetResourceLocator::RunAsync() {
  std::erase_if(_infos, [this](const AssetInfo& info) { return info.AssetType() != Type; });
  SetResult(engine::novel::ResourcePathsAtFolder(AddressesOf(_infos), Path));
  co_return;
}

Routine<> VekAssetFolderLocator::RunAsync() {
  std::vector<engine::novel::Folder> folders;
  for (auto& path : engine::novel::FolderPathsAtFolder(AddressesOf(_infos), Path)) folders.push_back({std::move(path)});
  SetResult(std::move(folders));
  co_return;
}

}  // namespace assets
