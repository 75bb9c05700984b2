#pragma once

#include "assets/loading/bundled_providers.h"

// The providers of the editor's simulation. They read the project's own files in place of bundles.

namespace assets {

/// The files of the project that make up an asset's bundle.
std::shared_ptr<engine::Bundle> OpenProjectFiles(ResourceManager& manager, const AssetInfo& assetInfo);

template <class BundledProvider>
class DatabaseProvider final : public BundledProvider {
 public:
  using BundledProvider::BundledProvider;

 private:
  std::shared_ptr<engine::Bundle> SourceBundle() const override {
    return _files = OpenProjectFiles(*this->ResourceMgr(), this->MainAssetInfo);
  }

  /// Held so that the assets do not count as unloaded.
  mutable std::shared_ptr<engine::Bundle> _files;
};

using DatabaseAssetProvider = DatabaseProvider<BundledAssetProvider>;
using DatabaseSubAssetsProvider = DatabaseProvider<BundledSubAssetsProvider>;
using DatabaseAllAssetsProvider = DatabaseProvider<BundledAllAssetsProvider>;
using DatabaseSceneProvider = DatabaseProvider<BundledSceneProvider>;

class DatabaseRawFileProvider final : public BundledRawFileProvider {
 public:
  using BundledRawFileProvider::BundledRawFileProvider;

 private:
  void BeginLoad() override;
};

}  // namespace assets
