/*
 * Turns a provider's bundle into assets, a file path or an open scene. The asset kinds share one
 * load path and differ only in their scope, while raw files and scenes bring their own steps.
 * ProviderBase calls BeginLoad when the bundles are ready, and then CheckLoad until the load
 * completes.
 */
#pragma once

#include "assets/loading/provider_base.h"

namespace assets {

/// Takes assets out of a bundle: one, one with its sub-assets, or all.
class BundledAssetsProviderBase : public ProviderBase {
 public:
  using ProviderBase::ProviderBase;
  void Destroy() final;

 private:
  virtual engine::AssetScope Scope() const = 0;
  void BeginLoad() final;
  void CheckLoad() final;
  std::string DescribeFailure() const;

  // Holds a value only during an asynchronous load; CheckLoad moves its result to _loaded, which a
  // synchronous load fills directly.
  std::unique_ptr<engine::AssetRequest> _request;
  std::optional<engine::AssetList> _loaded;
};

template <engine::AssetScope kScope>
class ScopedProvider : public BundledAssetsProviderBase {
 public:
  using BundledAssetsProviderBase::BundledAssetsProviderBase;

 private:
  engine::AssetScope Scope() const final { return kScope; }
};

using BundledAssetProvider = ScopedProvider<engine::AssetScope::One>;
using BundledSubAssetsProvider = ScopedProvider<engine::AssetScope::WithSubAssets>;
using BundledAllAssetsProvider = ScopedProvider<engine::AssetScope::WholeBundle>;

class BundledRawFileProvider : public ProviderBase {
 public:
  using ProviderBase::ProviderBase;

 protected:
  // Only the path is taken and nothing is opened, so CheckLoad can complete straight away.
  void BeginLoad() override { RawFilePath = OwnerBundle().FileLoadPath(); }

 private:
  // A raw file neither waits for the bundles it depends on nor fails because one of them failed.
  bool NeedsDependencies() const final { return false; }
  void CheckLoad() final { InvokeCompletion(); }
};

/// Opens a scene. A suspended load stops short of the activation until UnSuspend.
class BundledSceneProvider : public ProviderBase {
 public:
  BundledSceneProvider(ResourceManager& manager, std::string providerGUID, AssetInfo assetInfo,
                       engine::SceneMode sceneMode, bool suspendLoad);

  void UnSuspend() { _suspendLoadMode = false; }
  void Destroy() final;

  const engine::SceneMode SceneMode;
  const std::string SceneName;

 private:
  void BeginLoad() final;
  void CheckLoad() final;

  bool _suspendLoadMode;
  std::shared_ptr<engine::SceneLoad> _asyncOperation;
};

}  // namespace assets
