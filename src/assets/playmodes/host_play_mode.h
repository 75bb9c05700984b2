#pragma once

#include "assets/playmodes/play_mode_base.h"

namespace assets {

/// A package whose content lives on a server. A bundle comes from the first of these that has it: a delivery, the
/// cache, the application, the server.
class HostPlayModeImpl : public PlayModeBase {
 public:
  using PlayModeBase::PlayModeBase;

  /// The delivery service may be null.
  std::shared_ptr<InitializationOperation> InitializeAsync(
      ResourceAssist assist, std::shared_ptr<IBuildinQueryServices> buildinQueryServices,
      std::shared_ptr<IDeliveryQueryServices> deliveryQueryServices, std::shared_ptr<IRemoteServices> remoteServices);

  std::shared_ptr<UpdatePackageVersionOperation> UpdatePackageVersionAsync(bool appendTimeTicks, int timeout) final;
  std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(std::string packageVersion,
                                                                             bool autoSaveVersion, int timeout) final;
  std::shared_ptr<PreDownloadContentOperation> PreDownloadContentAsync(std::string packageVersion, int timeout) final;

 protected:
  BundleInfo LocateBundle(const BundleRecord& bundle) override;
  bool NeedsDownload(const PackageBundle& bundle) const override;

 private:
  bool IsDelivered(const PackageBundle& bundle) const { return Holds(_deliveryQueryServices.get(), bundle); }

  std::shared_ptr<IDeliveryQueryServices> _deliveryQueryServices;
};

}  // namespace assets
