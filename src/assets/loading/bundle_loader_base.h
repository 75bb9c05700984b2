#pragma once

#include <unordered_set>

#include "assets/download/downloader_base.h"
#include "assets/loading/debug_infos.h"

namespace assets {

class ProviderBase;
class ResourceManager;

/// Gets one bundle onto the device and into memory. Every provider that needs the bundle holds a reference on its
/// loader; an unload destroys a loader only when it has none. A loader that failed stays failed. Main thread only.
class BundleLoaderBase : public std::enable_shared_from_this<BundleLoaderBase> {
 public:
  enum class EStatus { None = 0, Succeed = 1, Failed = 2 };

  explicit BundleLoaderBase(BundleInfo bundleInfo) : MainBundleInfo(std::move(bundleInfo)) {}
  virtual ~BundleLoaderBase() = default;

  void Update();
  /// Blocks until the bundle is loaded, but never for a download, and for a copy of a built-in file only as long as
  /// that transfer's own wait allows: what is left is logged and goes on in later frames.
  void WaitForAsyncComplete();
  /// Ends the loading now, one way or the other. A transfer that nobody else wants is aborted.
  void ForceDestroyComplete();
  /// Unloads the bundle. Throws if the loader is referenced or not done.
  virtual void Destroy();

  EStatus Status() const { return _status; }
  bool IsDone() const { return _status != EStatus::None; }
  bool CanDestroy() const { return IsDone() && _refCount <= 0; }
  bool IsDestroyed() const { return _isDestroyed; }
  const std::string& LastError() const { return _lastError; }
  const std::string& BundleName() const { return MainBundleInfo.Bundle->BundleName; }
  /// Null until it is loaded, and for a raw file.
  const std::shared_ptr<engine::Bundle>& CacheBundle() const { return _cacheBundle; }
  const std::string& FileLoadPath() const { return _fileLoadPath; }
  float DownloadProgress() const { return _downloadProgress; }
  std::uint64_t DownloadedBytes() const { return _downloadedBytes; }
  DebugBundleInfo GetDebugInfo() const;

  int RefCount() const { return _refCount; }
  void Reference() { ++_refCount; }
  void Release() { --_refCount; }

  /// The manager that made the loader: it alone advances the loader, and its sweeps alone unload it. Null once that
  /// manager has let go of the loader while another package still used it, until a manager that lists it takes it over.
  std::shared_ptr<const ResourceManager> Impl() const { return _impl.lock(); }
  void SetImpl(std::weak_ptr<const ResourceManager> impl) { _impl = std::move(impl); }

  /// The providers whose asset is in this bundle, of whichever package. Each takes itself off before it dies.
  void AddProvider(ProviderBase& provider) { _providers.insert(&provider); }
  void RemoveProvider(ProviderBase& provider) { _providers.erase(&provider); }
  /// Destroys the unused providers of that manager, and leaves those of others alone.
  void TryDestroyProviders(const ResourceManager& impl);

  const BundleInfo MainBundleInfo;

 protected:
  enum class ESteps { None, CheckDownload, CheckUnpack, LoadFile, Done };

  /// The first step: decides which file is loaded, and how it gets there.
  virtual void ChooseSource();
  /// Whether a built-in file has to be copied into the cache before it can be used.
  virtual bool NeedsUnpacking() const { return true; }
  /// Whether the load waits for the update after the one in which the download ended.
  virtual bool PausesAfterDownload() const { return false; }
  /// Called in each update once the file is there, until it calls Finish.
  virtual void LoadFile() = 0;
  virtual void OnWaitFailed(std::string error);

  void Finish(EStatus status, std::string error = {});
  [[noreturn]] void RejectLoadMode() const;

  ESteps _steps = ESteps::None;
  /// The caller cannot wait for another frame.
  bool _mustFinishNow = false;
  std::shared_ptr<engine::Bundle> _cacheBundle;

 private:
  void BeginTransfer(std::shared_ptr<DownloaderBase> downloader, ESteps step);
  void CheckTransfer();
  void AbandonTransfer();

  EStatus _status = EStatus::None;
  std::string _lastError;
  std::string _fileLoadPath;
  std::shared_ptr<DownloaderBase> _downloader;
  float _downloadProgress = 0;
  std::uint64_t _downloadedBytes = 0;
  int _refCount = 0;
  bool _isDestroyed = false;
  std::weak_ptr<const ResourceManager> _impl;
  std::unordered_set<ProviderBase*> _providers;
};

/// The loaders of the bundles that one asset depends on.
class DependAssetBundles {
 public:
  bool IsDone() const;
  bool IsSucceed() const { return FirstUnsuccessful() == nullptr; }
  std::string GetLastError() const;
  void WaitForAsyncComplete() const;
  void Reference() const;
  void Release() const;
  void GetBundleDebugInfos(std::vector<DebugBundleInfo>& output) const;

  std::vector<std::shared_ptr<BundleLoaderBase>> DependList;

 private:
  const BundleLoaderBase* FirstUnsuccessful() const;
};

}  // namespace assets
