#pragma once

#include "assets/loading/bundle_loader_base.h"

namespace assets {

/// An ordinary bundle. A cached file that does not load is verified and, if it is damaged, discarded, so that the next
/// loader downloads it anew.
class AssetBundleFileLoader final : public BundleLoaderBase {
 public:
  using BundleLoaderBase::BundleLoaderBase;
  void Destroy() override;

 private:
  bool NeedsUnpacking() const override { return MainBundleInfo.Bundle->Encrypted; }
  void LoadFile() override;
  bool PausesAfterDownload() const override { return true; }
  void OnWaitFailed(std::string error) override;
  void BeginLoad();
  void OnLoadFailed();

  std::unique_ptr<engine::BundleRequest> _createRequest;
  ManagedStream _managedStream;
  bool _isShowWaitForAsyncError = false;
};

/// A bundle that is used as a plain file.
class RawBundleFileLoader final : public BundleLoaderBase {
 public:
  using BundleLoaderBase::BundleLoaderBase;

 private:
  void LoadFile() override;
};

/// A bundle of the editor's simulation: there is nothing to load.
class VirtualBundleFileLoader final : public BundleLoaderBase {
 public:
  using BundleLoaderBase::BundleLoaderBase;

 private:
  void ChooseSource() override;
  void LoadFile() override { Finish(EStatus::Succeed); }
};

}  // namespace assets
