#pragma once

#include "assets/playmodes/serverless_play_mode.h"

namespace assets {

/// A package that ships whole inside the application: whatever is not cached is built in.
class OfflinePlayModeImpl final : public ServerlessPlayMode {
 public:
  using ServerlessPlayMode::ServerlessPlayMode;
  std::shared_ptr<InitializationOperation> InitializeAsync(ResourceAssist assist);

 private:
  BundleInfo LocateBundle(const BundleRecord& bundle) override;
  bool IsBuildin(const PackageBundle&) const override { return true; }
};

/// Fails if there is no built-in manifest.
class OfflinePlayModeInitializationOperation final : public PlayModeInitializationOperation {
 public:
  using PlayModeInitializationOperation::PlayModeInitializationOperation;

 private:
  Routine<> Run() override;
};

using OfflinePlayModeUpdatePackageVersionOperation = ServerlessPlayMode::VersionOperation;
using OfflinePlayModeUpdatePackageManifestOperation = ServerlessPlayMode::ManifestUpdateOperation;
using OfflinePlayModePreDownloadContentOperation = ServerlessPlayMode::PreDownloadOperation;

}  // namespace assets
