#pragma once

#include "assets/core/vek_logger.h"
#include "assets/download/download_helper.h"
#include "assets/package/resource_package.h"
#include "engine/scene/component.h"

namespace assets {

/// The entry point of the asset system: it keeps the packages by name and advances everything once a frame. The
/// operations that take a name throw for an empty one, and before Initialize. Main thread only.
class VekAssets {
 public:
  static bool Initialized();
  /// Without a logger, messages go to the engine's log.
  static void Initialize(std::shared_ptr<ILogger> logger = nullptr);
  /// Destroys every package. Operations that are still running are dropped without their callbacks.
  static void Destroy();

  /// Throws if the name is taken.
  static std::shared_ptr<ResourcePackage> CreatePackage(const std::string& packageName);
  /// Both are null for an unknown name; the first also logs an error.
  static std::shared_ptr<ResourcePackage> GetPackage(const std::string& packageName);
  static std::shared_ptr<ResourcePackage> TryGetPackage(const std::string& packageName);
  static bool ContainsPackage(const std::string& packageName) { return TryGetPackage(packageName) != nullptr; }
  /// Invalidates the package's handles and aborts its downloads and operations.
  static void DestroyPackage(const std::string& packageName);
  static void SetDefaultPackage(std::shared_ptr<ResourcePackage> package);

  static void StartOperation(const std::shared_ptr<GameAsyncOperation>& operation);
  static void SetOperationSystemMaxTimeSlice(std::int64_t milliseconds);
  static void SetDownloadSystemClearFileResponseCode(std::vector<std::int64_t> codes);
  static void SetDownloadSystemEngineWebRequest(DownloadRequestDelegate requestDelegate);
  static void SetCacheSystemDisableCacheOnWebGL();
  static DebugReport GetDebugReport();

  // The default package's operations of the same names, in all their forms. They throw if there is no such package.

#define LAUNCHER_FORWARD(Name)                    \
  template <class... T>                           \
  static auto Name(const auto&... arguments) {    \
    if constexpr (sizeof...(T) == 0) {            \
      return Default()->Name(arguments...);       \
    } else {                                      \
      return Default()->Name<T...>(arguments...); \
    }                                             \
  }

  LAUNCHER_FORWARD(LoadAssetSync)
  LAUNCHER_FORWARD(LoadAssetAsync)
  LAUNCHER_FORWARD(LoadSubAssetsSync)
  LAUNCHER_FORWARD(LoadSubAssetsAsync)
  LAUNCHER_FORWARD(LoadAllAssetsSync)
  LAUNCHER_FORWARD(LoadAllAssetsAsync)
#undef LAUNCHER_FORWARD

  static auto LoadRawFileSync(const auto&... arguments) { return Default()->LoadRawFileSync(arguments...); }
  static auto LoadRawFileAsync(const auto&... arguments) { return Default()->LoadRawFileAsync(arguments...); }
  static auto LoadSceneSync(const auto&... arguments) { return Default()->LoadSceneSync(arguments...); }
  static auto LoadSceneAsync(const auto&... arguments) { return Default()->LoadSceneAsync(arguments...); }
  static bool IsNeedDownloadFromRemote(const auto& asset) { return Default()->IsNeedDownloadFromRemote(asset); }
  static auto GetAssetInfos(const auto& tags) { return Default()->GetAssetInfos(tags); }
  static auto GetAssetInfo(const auto&... arguments) { return Default()->GetAssetInfo(arguments...); }
  static auto GetAssetInfoByGUID(const auto&... arguments) { return Default()->GetAssetInfoByGUID(arguments...); }
  static bool CheckLocationValid(const std::string& location) { return Default()->CheckLocationValid(location); }
  static auto CreateResourceUnpacker(const auto&... arguments) {
    return Default()->CreateResourceUnpacker(arguments...);
  }
  static auto CreateResourceImporter(const auto&... arguments) {
    return Default()->CreateResourceImporter(arguments...);
  }
  /// These two take no time-out: it is 60 seconds.
  static auto CreateResourceDownloader(const auto&... arguments) {
    return Default()->CreateResourceDownloader(arguments..., kDownloadTimeout);
  }
  static auto CreateBundleDownloader(const auto&... arguments) {
    return Default()->CreateBundleDownloader(arguments..., kDownloadTimeout);
  }

 private:
  friend class VekAssetsDriver;
  static constexpr int kDownloadTimeout = 60;

  static void Update();
  static std::shared_ptr<ResourcePackage> Default();
};

class VekAssetsDriver final : public engine::Component {
  void OnFrame() override { VekAssets::Update(); }
};

}  // namespace assets
