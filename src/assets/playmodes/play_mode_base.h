#pragma once

#include "assets/loading/bundle_query.h"
#include "assets/playmodes/play_mode.h"

namespace assets {

/// What all play modes share: the queries and the building of batches. A mode only says where a bundle comes from.
class PlayModeBase : public IPlayMode, public IBundleQuery, public std::enable_shared_from_this<PlayModeBase> {
 public:
  explicit PlayModeBase(std::string packageName) : PackageName(std::move(packageName)) {}

  const std::shared_ptr<const PackageManifest>& ActiveManifest() const final { return _activeManifest; }
  void SetActiveManifest(std::shared_ptr<const PackageManifest> manifest) { _activeManifest = std::move(manifest); }
  bool IsActiveVersion(const std::string& packageVersion) const;

  const std::shared_ptr<PersistentManager>& Persistent() const { return _assist.Persistent; }
  const std::shared_ptr<CacheManager>& Cache() const { return _assist.Cache; }
  /// Null in the modes that have no server.
  const std::shared_ptr<IRemoteServices>& RemoteServices() const { return _remoteServices; }

  std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloaderByAll(BatchLimits limits) final;
  std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloaderByTags(const Tags& tags,
                                                                              BatchLimits limits) final;
  std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloaderByPaths(const std::vector<AssetInfo>& assetInfos,
                                                                               BatchLimits limits) final;
  std::shared_ptr<ResourceUnpackerOperation> CreateResourceUnpackerByAll(BatchLimits limits) final;
  std::shared_ptr<ResourceUnpackerOperation> CreateResourceUnpackerByTags(const Tags& tags, BatchLimits limits) final;
  std::shared_ptr<ResourceImporterOperation> CreateResourceImporterByFilePaths(
      const std::vector<std::string>& filePaths, BatchLimits limits) final;
  bool IsNeedDownloadFromRemote(const AssetInfo& assetInfo) final;

  BundleInfo GetMainBundleInfo(const AssetInfo& assetInfo) override;
  std::vector<BundleInfo> GetDependBundleInfos(const AssetInfo& assetInfo) override;
  std::string GetMainBundleName(const AssetInfo& assetInfo) final;
  std::vector<std::string> GetDependBundleNames(const AssetInfo& assetInfo) final;
  bool ManifestValid() const final { return _activeManifest != nullptr; }
  /// None, too, if the bundle has no source right now.
  std::optional<BundleInfo> CreateBundleInfo(const std::string& bundleName) override;

  const std::string PackageName;

 protected:
  /// The mode's rule for where a bundle is loaded from.
  virtual BundleInfo LocateBundle(const BundleRecord& bundle) = 0;
  /// Whether only the server has the bundle. Asked only if there is a server.
  virtual bool NeedsDownload(const PackageBundle& /*bundle*/) const { return false; }
  virtual bool IsBuildin(const PackageBundle& bundle) const { return Holds(_buildinQueryServices.get(), bundle); }
  /// A mode without a cache has nothing to unpack or import into.
  virtual bool UsesCache() const { return true; }

  bool IsCached(const PackageBundle& bundle) const { return _assist.Cache->IsCached(bundle.CacheGUID()); }
  /// False if there is no such store.
  bool Holds(IFileQuery* store, const PackageBundle& bundle) const;
  BundleInfo CreateDownloadInfo(const BundleRecord& bundle) const;

  /// Starts an operation that works on this mode, which it gets as its first argument.
  template <class Operation, class... Args>
  std::shared_ptr<Operation> StartOnSelf(Args&&... args) {
    return OperationSystem::Start<Operation>(PackageName, shared_from_this(), std::forward<Args>(args)...);
  }

  ResourceAssist _assist;
  std::shared_ptr<IRemoteServices> _remoteServices;
  std::shared_ptr<IBuildinQueryServices> _buildinQueryServices;

 private:
  using Bundles = std::vector<BundleRecord>;

  const PackageManifest& Manifest() const;
  /// For the queries: what has no source right now is left for a load to report.
  std::optional<BundleInfo> TryLocateBundle(const BundleRecord& bundle);
  Bundles AllBundles() const;
  std::shared_ptr<ResourceDownloaderOperation> CreateDownloader(const Bundles& candidates, BatchLimits limits);
  std::shared_ptr<ResourceUnpackerOperation> CreateUnpacker(Bundles candidates, BatchLimits limits);

  std::shared_ptr<const PackageManifest> _activeManifest;
};

/// An operation that works on a play mode, and keeps it alive.
template <class Operation>
class PlayModeOperation : public Operation {
 public:
  explicit PlayModeOperation(std::shared_ptr<PlayModeBase> impl) : _impl(std::move(impl)) {}

 protected:
  std::shared_ptr<PlayModeBase> _impl;
};

/// The base of the initialisations.
class PlayModeInitializationOperation : public PlayModeOperation<InitializationOperation> {
 public:
  using PlayModeOperation::PlayModeOperation;

 protected:
  void Activate(const ManifestOperation& load);
};

}  // namespace assets
