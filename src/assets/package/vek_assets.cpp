/*
 * Keeps the global list of packages and drives them from a scene object whose component calls
 * Update once a frame. Initialize must come first, since name lookups go through CheckException,
 * which throws until then. Creating, finding and destroying a package all rest on TryGetPackage.
 * The default package is a separate pointer, used by the forwarding functions in the header.
 */
#include "assets/package/vek_assets.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace assets {
namespace {

bool isInitialize = false;
engine::Ref<engine::SceneObject> driver;
/// In the order of their creation.
std::vector<std::shared_ptr<ResourcePackage>> packages;
std::shared_ptr<ResourcePackage> defaultPackage;

void CheckException(const std::string& packageName) {
  if (!isInitialize) throw std::logic_error("VekAssets not initialize !");
  if (packageName.empty()) throw std::invalid_argument("Package name is null or empty !");
}

}  // namespace

bool VekAssets::Initialized() { return isInitialize; }

void VekAssets::Initialize(std::shared_ptr<ILogger> logger) {
  // A second call changes nothing, so the logger passed with it is dropped.
  if (isInitialize) return engine::Log::Warning("VekAssets is initialized !");
  VekLogger::Logger = std::move(logger);
  isInitialize = true;
  driver = engine::SceneObject::Create("[VekAssets]");
  driver->AddComponent<VekAssetsDriver>();
  // Without this a scene change would remove the driver, and the per-frame updates would stop.
  driver->KeepAcrossScenes();
  OperationSystem::Initialize();
}

void VekAssets::Destroy() {
  if (!isInitialize) return;
  OperationSystem::DestroyAll();
  // The list is emptied before the first package is torn down, so a lookup made during the
  // teardown finds none. The flag is still true at that point, so such a lookup returns null
  // instead of throwing.
  for (const auto& package : std::exchange(packages, {})) package->DestroyPackage();
  isInitialize = false;
  if (driver) driver->Destroy();
}

std::shared_ptr<ResourcePackage> VekAssets::CreatePackage(const std::string& packageName) {
  if (ContainsPackage(packageName)) throw std::logic_error("Package " + packageName + " already existed !");
  return packages.emplace_back(std::make_shared<ResourcePackage>(packageName));
}

std::shared_ptr<ResourcePackage> VekAssets::GetPackage(const std::string& packageName) {
  auto package = TryGetPackage(packageName);
  if (!package) VekLogger::Error("Not found resource package : " + packageName);
  return package;
}

std::shared_ptr<ResourcePackage> VekAssets::TryGetPackage(const std::string& packageName) {
  CheckException(packageName);
  // Compares names exactly, through the pointers in the list.
  const auto found = std::ranges::find(packages, packageName, &ResourcePackage::PackageName);
  return found == packages.end() ? nullptr : *found;
}

void VekAssets::DestroyPackage(const std::string& packageName) {
  if (const auto package = TryGetPackage(packageName)) {
    // Taken off the list first, so that it cannot be found by name while it is being destroyed.
    // The local pointer keeps it alive until then.
    std::erase(packages, package);
    package->DestroyPackage();
  }
}

// Null is accepted and clears the default; Default() then throws.
void VekAssets::SetDefaultPackage(std::shared_ptr<ResourcePackage> package) { defaultPackage = std::move(package); }

void VekAssets::StartOperation(const std::shared_ptr<GameAsyncOperation>& operation) {
  OperationSystem::StartOperation("", operation);
}

void VekAssets::SetOperationSystemMaxTimeSlice(std::int64_t milliseconds) {
  constexpr std::int64_t kMinimum = 10;
  if (milliseconds < kMinimum) VekLogger::Warning("MaxTimeSlice minimum value is 10 milliseconds.");
  // Raises small values to the minimum: 5 warns and becomes 10, while 10 and 30 are kept without a
  // warning.
  OperationSystem::MaxTimeSlice = std::max(milliseconds, kMinimum);
}

void VekAssets::SetDownloadSystemClearFileResponseCode(std::vector<std::int64_t> codes) {
  DownloadHelper::ClearFileResponseCodes = std::move(codes);
}

void VekAssets::SetDownloadSystemEngineWebRequest(DownloadRequestDelegate requestDelegate) {
  DownloadHelper::RequestDelegate = std::move(requestDelegate);
}

void VekAssets::SetCacheSystemDisableCacheOnWebGL() { CacheHelper::DisableEngineCacheOnWebGL = true; }

DebugReport VekAssets::GetDebugReport() {
  DebugReport report{.FrameCount = engine::Clock::FrameCount()};
  for (const auto& package : packages) report.PackageDatas.push_back(package->GetDebugPackageData());
  return report;
}

void VekAssets::Update() {
  if (!isInitialize) return;
  // Operations go first; if one of them calls Destroy, the list is empty and the loop below does
  // not run.
  OperationSystem::Update();
  // By index, and holding each one: a package's update may create or destroy packages.
  for (std::size_t i = 0; i < packages.size(); ++i) {
    const auto package = packages[i];
    package->UpdatePackage();
  }
}

std::shared_ptr<ResourcePackage> VekAssets::Default() {
  if (!defaultPackage) throw std::logic_error("Default package is null. Please use SetDefaultPackage !");
  return defaultPackage;
}

}  // namespace assets
