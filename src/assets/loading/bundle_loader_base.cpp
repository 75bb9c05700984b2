/*
 * Takes one bundle through a series of steps: choose where its file comes from, wait for a
 * transfer if one is needed, then call the subclass's LoadFile until that calls Finish. Update
 * advances the steps, and the blocking calls drive the same steps within one frame. Whether a
 * loader is done depends on _status and not on _steps, so it can count as failed while its
 * transfer still runs. The dependency list puts the same questions and calls to a group of
 * loaders.
 */
#include "assets/loading/bundle_loader_base.h"

#include <algorithm>
#include <array>
#include <limits>

#include "assets/core/vek_logger.h"
#include "assets/loading/bundle_query.h"
#include "assets/loading/provider_base.h"

namespace assets {
namespace {

// The largest int makes download retries practically endless, whereas a copy of a built-in file
// gets one.
constexpr int kDownloadRetries = std::numeric_limits<int>::max();
constexpr int kUnpackRetries = 1;
constexpr int kTimeout = 60;
constexpr int kMaxBlockingUpdates = 999;

}  // namespace

void BundleLoaderBase::Update() {
  if (_steps == ESteps::None) ChooseSource();
  const bool wasDownloading = _steps == ESteps::CheckDownload;
  if (wasDownloading || _steps == ESteps::CheckUnpack) CheckTransfer();
  // One call can pass through several steps, up to loading the file. wasDownloading was read
  // before CheckTransfer moved the step on, so a subclass that pauses skips only the update in
  // which its download ended; the next one finds it false and loads.
  if (_steps != ESteps::LoadFile || (wasDownloading && PausesAfterDownload())) return;
  _downloadProgress = 1;
  _downloadedBytes = static_cast<std::uint64_t>(MainBundleInfo.Bundle->FileSize);
  LoadFile();
}

void BundleLoaderBase::WaitForAsyncComplete() {
  // Keeps the loader alive until the call returns. It throws if no shared_ptr owns the loader.
  const auto self = shared_from_this();
  _mustFinishNow = true;
  bool hasWaitedForTransfer = false;
  // For an unpack, the first pass starts the transfer and the second waits for it; if it is still
  // unfinished, the third breaks out. A download is only polled, so it either ends within the 999
  // updates or the wait fails.
  for (int updates = 0; updates < kMaxBlockingUpdates; ++updates) {
    if (_steps == ESteps::CheckUnpack) {
      // The transfer bounds its own wait, and the loader can go no further without it.
      if (std::exchange(hasWaitedForTransfer, true)) break;
      _downloader->WaitForAsyncComplete();
    }
    Update();
    if (IsDone()) return;
  }
  OnWaitFailed("WaitForAsyncComplete failed ! Try load bundle : " + BundleName() +
               " from remote with sync load method !");
}

void BundleLoaderBase::ForceDestroyComplete() {
  _mustFinishNow = true;
  // A file that is already there gets one last try, with the flag set so that LoadFile knows it
  // cannot wait. Whatever has not reached Done after that is marked as failed.
  if (_steps == ESteps::LoadFile) Update();
  if (_steps != ESteps::Done) Finish(EStatus::Failed, "User abort !");
  AbandonTransfer();
}

void BundleLoaderBase::Destroy() {
  if (_refCount > 0) throw std::logic_error("Bundle file loader ref is not zero : " + BundleName());
  if (!IsDone()) throw std::logic_error("Bundle file loader is not done : " + BundleName());
  _isDestroyed = true;
  // A loader whose wait failed is done while its steps still go on. Without this line a later
  // Update would use the downloader that is dropped below.
  _steps = ESteps::Done;
  _cacheBundle.reset();
  AbandonTransfer();
}

DebugBundleInfo BundleLoaderBase::GetDebugInfo() const {
  static constexpr std::array kStatusNames = {"None", "Succeed", "Failed"};
  // The names are indexed by the value of EStatus, so both must keep the same order.
  return {BundleName(), _refCount, kStatusNames.at(static_cast<std::size_t>(_status))};
}

void BundleLoaderBase::TryDestroyProviders(const ResourceManager& impl) {
  // The providers are collected first because each one removes itself from _providers as it is
  // destroyed, which would break a loop over the set.
  std::vector<ProviderBase*> unused;
  std::ranges::copy_if(_providers, std::back_inserter(unused), [&impl](const ProviderBase* provider) {
    return provider->CanDestroy() && provider->ResourceMgr().get() == &impl;
  });
  for (ProviderBase* provider : unused) provider->Destroy();
}

void BundleLoaderBase::ChooseSource() {
  // The cache path holds for downloaded, unpacked and cached files; the other sources replace it
  // below. The cases that begin a transfer return, so the LoadFile step at the end does not
  // overwrite theirs.
  _fileLoadPath = MainBundleInfo.CachedDataFilePath();
  switch (MainBundleInfo.LoadMode) {
    case ELoadMode::LoadFromRemote:
      return BeginTransfer(MainBundleInfo.CreateDownloader(kDownloadRetries, kTimeout), ESteps::CheckDownload);
    case ELoadMode::LoadFromStreaming:
      if (NeedsUnpacking()) {
        return BeginTransfer(MainBundleInfo.CreateUnpacker(kUnpackRetries, kTimeout), ESteps::CheckUnpack);
      }
      _fileLoadPath = MainBundleInfo.BuildinFilePath();
      break;
    case ELoadMode::LoadFromDelivery: _fileLoadPath = MainBundleInfo.DeliveryFilePath; break;
    case ELoadMode::LoadFromCache: break;
    default: RejectLoadMode();
  }
  _steps = ESteps::LoadFile;
}

void BundleLoaderBase::OnWaitFailed(std::string error) {
  // The steps go on, so the file still arrives for a later load.
  _status = EStatus::Failed;
  _lastError = std::move(error);
  VekLogger::Error(_lastError);
}

void BundleLoaderBase::Finish(EStatus status, std::string error) {
  _steps = ESteps::Done;
  _status = status;
  _lastError = std::move(error);
}

void BundleLoaderBase::RejectLoadMode() const {
  throw std::logic_error(std::string(ToString(MainBundleInfo.LoadMode)));
}

void BundleLoaderBase::BeginTransfer(std::shared_ptr<DownloaderBase> downloader, ESteps step) {
  _downloader = std::move(downloader);
  _downloader->SendRequest();
  _steps = step;
}

void BundleLoaderBase::CheckTransfer() {
  _downloadProgress = _downloader->DownloadProgress();
  _downloadedBytes = _downloader->DownloadedBytes();
  if (_downloader->HasError()) {
    // A sub-game's loader of a common bundle can outlive "Platform", which aborted the transfer as it went: the load
    // fails as one does that finds "Platform" gone. A bundle shared only because it was loaded keeps the transfer's
    // own error.
    const bool isCommonBundleGone =
        MainBundleInfo.IsPackageDestroyed() && IPlatformPackage::IsCommonBundle(BundleName());
    return Finish(EStatus::Failed, isCommonBundleGone ? IPlatformPackage::UnavailableError(BundleName(), false)
                                                      : _downloader->GetLastError());
  }
  if (_downloader->IsDone()) _steps = ESteps::LoadFile;
}

void BundleLoaderBase::AbandonTransfer() {
  // Emptying the member first means that the reference is given up once, even when Destroy follows
  // ForceDestroyComplete.
  const auto downloader = std::exchange(_downloader, nullptr);
  if (!downloader) return;
  downloader->Release();
  if (downloader->RefCount() <= 0) downloader->Abort();
}

// An empty list counts as done, and also as succeeded.
bool DependAssetBundles::IsDone() const { return std::ranges::all_of(DependList, &BundleLoaderBase::IsDone); }

std::string DependAssetBundles::GetLastError() const { return IsSucceed() ? "" : FirstUnsuccessful()->LastError(); }

void DependAssetBundles::WaitForAsyncComplete() const {
  // The loop walks a copy, which keeps the loaders alive and the iteration valid if the list
  // changes during a wait.
  for (const auto& loader : std::vector(DependList)) {
    if (!loader->IsDone()) loader->WaitForAsyncComplete();
  }
}

void DependAssetBundles::Reference() const { std::ranges::for_each(DependList, &BundleLoaderBase::Reference); }
void DependAssetBundles::Release() const { std::ranges::for_each(DependList, &BundleLoaderBase::Release); }

void DependAssetBundles::GetBundleDebugInfos(std::vector<DebugBundleInfo>& output) const {
  std::ranges::transform(DependList, std::back_inserter(output), &BundleLoaderBase::GetDebugInfo);
}

// A loader that is still working also counts as unsuccessful, and its error text is empty. Callers
// need IsDone to tell it from a failed one.
const BundleLoaderBase* DependAssetBundles::FirstUnsuccessful() const {
  for (const auto& loader : DependList) {
    if (loader->Status() != BundleLoaderBase::EStatus::Succeed) return loader.get();
  }
  return nullptr;
}

}  // namespace assets
