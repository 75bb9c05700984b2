/*
 * Runs a package inside the editor from the manifest of a simulated build. SimulateBuild looks up
 * the manifest's path, InitializeAsync starts the operation that reads and activates it, and
 * bundle queries are then answered from the active manifest. Each info gets the list of included
 * assets added to what the base class returned. Queries therefore have to wait until
 * initialization has activated a manifest.
 */
#include "assets/playmodes/editor_simulate_mode.h"

#include "assets/core/file_utility.h"
#include "assets/core/vek_logger.h"
#include "engine/application/device.h"

namespace assets {

std::shared_ptr<InitializationOperation> EditorSimulateModeImpl::InitializeAsync(ResourceAssist assist,
                                                                                 std::string simulateManifestFilePath) {
  _assist = std::move(assist);
  return StartOnSelf<EditorSimulateModeInitializationOperation>(std::move(simulateManifestFilePath));
}

BundleInfo EditorSimulateModeImpl::GetMainBundleInfo(const AssetInfo& assetInfo) {
  // The base call goes first because it checks the request and the manifest; ActiveManifest() is
  // null until one is activated, and the next line dereferences it.
  BundleInfo info = PlayModeBase::GetMainBundleInfo(assetInfo);
  info.IncludeAssetsInEditor = ActiveManifest()->GetBundleIncludeAssets(assetInfo.AssetPath());
  return info;
}

std::vector<BundleInfo> EditorSimulateModeImpl::GetDependBundleInfos(const AssetInfo& assetInfo) {
  std::vector<BundleInfo> infos = PlayModeBase::GetDependBundleInfos(assetInfo);
  const std::vector<std::string> includeAssets = ActiveManifest()->GetBundleIncludeAssets(assetInfo.AssetPath());
  for (BundleInfo& info : infos) info.IncludeAssetsInEditor = includeAssets;
  return infos;
}

std::optional<BundleInfo> EditorSimulateModeImpl::CreateBundleInfo(const std::string&) {
  VekLogger::Error("编辑器模拟模式下，不支持平台资源模式");
  return std::nullopt;
}

// Builds nothing itself: the path must already be recorded in simulatedManifests under the package
// name, and the pipeline name plays no part in the lookup.
std::string EditorSimulateModeHelper::SimulateBuild(std::string_view, const std::string& packageName) {
  const auto& device = engine::Device::Current();
  if (device.platform != engine::Platform::Editor) throw std::logic_error("SimulateBuild only support the editor !");
  if (!device.simulatedManifests.contains(packageName)) {
    throw std::runtime_error("The editor has no simulated build of the package : " + packageName);
  }
  return device.simulatedManifests.at(packageName);
}

Routine<> LoadEditorManifestOperation::Run() {
  auto bytes = FileUtility::ReadAllBytes(_manifestFilePath);
  if (!bytes) throw OperationError("Not found simulation manifest file : " + _manifestFilePath);
  co_await Deserialize(std::move(*bytes));
}

Routine<> EditorSimulateModeInitializationOperation::Run() {
  const auto load = co_await Require(Start<LoadEditorManifestOperation>(_simulateManifestFilePath));
  Activate(*load);
}

}  // namespace assets
