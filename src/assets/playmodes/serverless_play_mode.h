#pragma once

#include "assets/playmodes/play_mode_base.h"

namespace assets {

/// The base of the modes that have no server: their updates succeed at once and change nothing.
class ServerlessPlayMode : public PlayModeBase {
 public:
  using PlayModeBase::PlayModeBase;
  using VersionOperation = ImmediateOperation<UpdatePackageVersionOperation>;
  using ManifestUpdateOperation = ImmediateOperation<UpdatePackageManifestOperation>;
  using PreDownloadOperation = ImmediateOperation<PreDownloadContentOperation>;

  std::shared_ptr<UpdatePackageVersionOperation> UpdatePackageVersionAsync(bool, int) final {
    return OperationSystem::Start<VersionOperation>(PackageName);
  }
  std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(std::string, bool, int) final {
    return OperationSystem::Start<ManifestUpdateOperation>(PackageName);
  }
  std::shared_ptr<PreDownloadContentOperation> PreDownloadContentAsync(std::string, int) final {
    return OperationSystem::Start<PreDownloadOperation>(PackageName);
  }
};

}  // namespace assets
