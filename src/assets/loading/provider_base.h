#pragma once

#include <list>

#include "assets/core/async_operation_base.h"
#include "assets/loading/bundle_loader_base.h"
#include "engine/scene/scene.h"

namespace assets {

class HandleBase;
class ResourceManager;

/// How far the bundles behind an asset have been downloaded.
struct DownloadStatus {
  static DownloadStatus CreateDefaultStatus() { return {}; }

  bool IsDone = false;
  float Progress = 0;
  std::uint64_t TotalBytes = 0;
  std::uint64_t DownloadedBytes = 0;
};

/// One load, shared by all who asked for the same thing: it waits for the asset's bundles and then takes its result
/// out of them. It counts its handles, and lives in its manager until an unload finds that it has none.
class ProviderBase : public AsyncOperationBase {
 public:
  /// Takes a reference on each of the asset's bundles. If it throws, it has taken none and has created no loader.
  ProviderBase(ResourceManager& manager, std::string providerGUID, AssetInfo assetInfo);
  ~ProviderBase() override { LetGoOfBundles(); }

  /// Each handle knows its own place in the list, so that a release costs the same however many there are.
  using HandleList = std::list<std::weak_ptr<HandleBase>>;

  template <class Handle>
  std::shared_ptr<Handle> CreateHandle() {
    auto handle = std::make_shared<Handle>(std::static_pointer_cast<ProviderBase>(shared_from_this()));
    AddHandle(handle);
    return handle;
  }
  void ReleaseHandle(HandleBase& handle);
  void ReleaseAllHandles();
  int RefCount() const { return _refCount; }

  void WaitForAsyncComplete();
  void ForceDestroyComplete();
  bool CanDestroy() const { return _steps != ESteps::Loading && _steps != ESteps::Checking && _refCount <= 0; }
  /// Lets go of the result and the bundles, and leaves the manager that owns the provider.
  virtual void Destroy();
  bool IsDestroyed() const { return _isDestroyed; }

  DownloadStatus GetDownloadStatus() const;
  void GetBundleDebugInfos(std::vector<DebugBundleInfo>& output) const;
  /// Null for a provider without a manager.
  std::shared_ptr<ResourceManager> ResourceMgr() const { return _resourceMgr.lock(); }

  const std::string ProviderGUID;
  const AssetInfo MainAssetInfo;

  // Each kind of provider sets one of these.
  std::shared_ptr<engine::Asset> AssetObject;
  engine::AssetList AllAssetObjects;
  std::string RawFilePath;
  std::shared_ptr<engine::Scene> SceneObject;

 protected:
  /// A provider without a manager and without bundles.
  explicit ProviderBase(AssetInfo assetInfo) : MainAssetInfo(std::move(assetInfo)) {}

  virtual bool NeedsDependencies() const { return true; }
  /// Called once, when the bundles are there.
  virtual void BeginLoad() = 0;
  /// Called in each update after that, until the provider is done.
  virtual void CheckLoad() {}
  /// Where the assets are taken from. Throws if there is nothing to take them from.
  virtual std::shared_ptr<engine::Bundle> SourceBundle() const;

  /// The caller cannot wait for another frame.
  bool MustFinishNow() const { return _isWaitForAsyncComplete || _isForceDestroyComplete; }
  const BundleLoaderBase& OwnerBundle() const { return *_ownerBundle; }
  /// Ends the provider, as failed if there is an error, and calls its handles back.
  void InvokeCompletion(std::optional<std::string> error = std::nullopt);
  void LogAndFail(const std::string& error);

 private:
  enum class ESteps { CheckBundle, Loading, Checking, Done };

  void InternalOnStart() final {}
  void InternalOnUpdate() final;
  void CheckBundle();
  void AddHandle(const std::shared_ptr<HandleBase>& handle);
  void LetGoOfBundles();

  ESteps _steps = ESteps::CheckBundle;
  std::weak_ptr<ResourceManager> _resourceMgr;
  std::shared_ptr<BundleLoaderBase> _ownerBundle;
  DependAssetBundles _dependBundles;
  /// A handle that was dropped without being released is gone from here, but still counts.
  HandleList _handles;
  /// Keeps handles alive until their callbacks have run.
  std::vector<std::shared_ptr<HandleBase>> _waitingHandles;
  int _refCount = 0;
  bool _isDestroyed = false;
  bool _isWaitForAsyncComplete = false;
  bool _isForceDestroyComplete = false;
};

/// Stands behind the handle of a request that could not even begin.
class CompletedProvider final : public ProviderBase {
 public:
  explicit CompletedProvider(AssetInfo assetInfo) : ProviderBase(std::move(assetInfo)) {}
  void SetCompleted(std::string error) { InvokeCompletion(std::move(error)); }

 private:
  void BeginLoad() override {}
};

}  // namespace assets
