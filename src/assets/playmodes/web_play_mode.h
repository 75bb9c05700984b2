#pragma once

#include "assets/playmodes/host_play_mode_operations.h"

namespace assets {

/// A package in a browser. Manifests live in memory only, and a bundle is built in or else remote.
class WebPlayModeImpl final : public PlayModeBase {
 public:
  using PlayModeBase::PlayModeBase;

  /// The last service may be null.
  std::shared_ptr<InitializationOperation> InitializeAsync(ResourceAssist assist,
                                                           std::shared_ptr<IBuildinQueryServices> buildinQueryServices,
                                                           std::shared_ptr<IRemoteServices> remoteServices,
                                                           std::shared_ptr<IWechatQueryServices> wechatQueryServices);

  std::shared_ptr<UpdatePackageVersionOperation> UpdatePackageVersionAsync(bool appendTimeTicks, int timeout) override;
  std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(std::string packageVersion, bool,
                                                                             int timeout) override;
  std::shared_ptr<PreDownloadContentOperation> PreDownloadContentAsync(std::string, int) override;

 private:
  BundleInfo LocateBundle(const BundleRecord& bundle) override;
  bool NeedsDownload(const PackageBundle& bundle) const override;
  bool UsesCache() const override { return false; }

  std::shared_ptr<IWechatQueryServices> _wechatQueryServices;
};

/// Activates the built-in manifest. If there is no built-in version, it succeeds without one.
class WebPlayModeInitializationOperation final : public PlayModeInitializationOperation {
 public:
  using PlayModeInitializationOperation::PlayModeInitializationOperation;

 private:
  Routine<> Run() override;
};

class WebPlayModeUpdatePackageManifestOperation final : public PlayModeOperation<UpdatePackageManifestOperation> {
 public:
  WebPlayModeUpdatePackageManifestOperation(std::shared_ptr<PlayModeBase> impl, std::string packageVersion, int timeout)
      : PlayModeOperation(std::move(impl)), _packageVersion(std::move(packageVersion)), _timeout(timeout) {}

 private:
  Routine<> Run() override;

  std::string _packageVersion;
  int _timeout;
};

using WebPlayModeUpdatePackageVersionOperation = HostPlayModeUpdatePackageVersionOperation;
using WebPlayModePreDownloadContentOperation = ImmediateOperation<PreDownloadContentOperation>;

}  // namespace assets
