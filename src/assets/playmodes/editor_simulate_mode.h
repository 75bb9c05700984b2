#pragma once

#include "assets/playmodes/serverless_play_mode.h"

namespace assets {

/// A package in the editor: its manifest is a simulated build's, and its assets are the project's own files.
class EditorSimulateModeImpl final : public ServerlessPlayMode {
 public:
  using ServerlessPlayMode::ServerlessPlayMode;
  std::shared_ptr<InitializationOperation> InitializeAsync(ResourceAssist assist, std::string simulateManifestFilePath);

  /// Every info of a request lists the assets in the requested asset's own bundle.
  BundleInfo GetMainBundleInfo(const AssetInfo& assetInfo) override;
  std::vector<BundleInfo> GetDependBundleInfos(const AssetInfo& assetInfo) override;
  /// Always none: a simulated package has no bundles to share.
  std::optional<BundleInfo> CreateBundleInfo(const std::string& bundleName) override;

 private:
  BundleInfo LocateBundle(const BundleRecord& bundle) override { return {_assist, bundle, ELoadMode::LoadFromEditor}; }
  bool UsesCache() const override { return false; }
};

class EditorSimulateModeHelper {
 public:
  /// The path of the package's simulated manifest. Throws outside the editor.
  static std::string SimulateBuild(std::string_view buildPipelineName, const std::string& packageName);
};

class LoadEditorManifestOperation final : public ManifestOperation {
 public:
  explicit LoadEditorManifestOperation(std::string manifestFilePath) : _manifestFilePath(std::move(manifestFilePath)) {}

 private:
  Routine<> Run() override;

  std::string _manifestFilePath;
};

class EditorSimulateModeInitializationOperation final : public PlayModeInitializationOperation {
 public:
  EditorSimulateModeInitializationOperation(std::shared_ptr<PlayModeBase> impl, std::string simulateManifestFilePath)
      : PlayModeInitializationOperation(std::move(impl)),
        _simulateManifestFilePath(std::move(simulateManifestFilePath)) {}

 private:
  Routine<> Run() override;

  std::string _simulateManifestFilePath;
};

using EditorPlayModeUpdatePackageVersionOperation = ServerlessPlayMode::VersionOperation;
using EditorPlayModeUpdatePackageManifestOperation = ServerlessPlayMode::ManifestUpdateOperation;
using EditorPlayModePreDownloadContentOperation = ServerlessPlayMode::PreDownloadOperation;

}  // namespace assets
