/*
 * Carries one load from its bundles to its result and shares it among handles. The constructor
 * takes references on the bundles, InternalOnUpdate leads through CheckBundle to the subclass's
 * BeginLoad and CheckLoad, and InvokeCompletion records the outcome before it calls the waiting
 * handles. Destroy ends the provider at any stage and gives the bundles back.
 */
#include "assets/loading/provider_base.h"

#include <algorithm>

#include "assets/core/misuse.h"
#include "assets/core/saturating_add.h"
#include "assets/core/vek_logger.h"
#include "assets/loading/handle_base.h"
#include "assets/loading/resource_manager.h"

namespace assets {

ProviderBase::ProviderBase(ResourceManager& manager, std::string providerGUID, AssetInfo assetInfo)
    : ProviderGUID(std::move(providerGUID)),
      MainAssetInfo(std::move(assetInfo)),
      _resourceMgr(manager.weak_from_this()) {
  // Both queries can throw, so both come before anything is created.
  const BundleInfo owner = manager.BundleQuery().GetMainBundleInfo(MainAssetInfo);
  const std::vector<BundleInfo> dependencies = manager.BundleQuery().GetDependBundleInfos(MainAssetInfo);

  _ownerBundle = manager.CreateOwnerAssetBundleLoader(owner);
  _dependBundles = manager.CreateDependAssetBundleLoaders(dependencies);
  _ownerBundle->Reference();
  _ownerBundle->AddProvider(*this);
  _dependBundles.Reference();
}

void ProviderBase::ReleaseHandle(HandleBase& handle) {
  // The handle must belong to this provider and still be listed, since its stored iterator is used
  // for the erase. Forget comes last because it drops the handle's reference to the provider.
  if (_refCount <= 0 || handle._provider.get() != this || !handle._position) ShouldNeverGetHere();
  _handles.erase(*handle._position);
  --_refCount;
  handle.Forget();
}

void ProviderBase::ReleaseAllHandles() {
  // A handle that lets go of the provider may be its last owner.
  const auto self = shared_from_this();
  // Taken out whole, so that the walk is over a list that nothing changes.
  const HandleList handles = std::exchange(_handles, {});
  // Goes from the newest handle to the oldest. An entry whose handle was merely dropped no longer
  // locks, but it still counted in _refCount, which is why the count is set to zero as a whole.
  for (auto listed = handles.rbegin(); listed != handles.rend(); ++listed) {
    if (const auto handle = listed->lock()) handle->Forget();
  }
  _refCount = 0;
}

void ProviderBase::WaitForAsyncComplete() {
  const auto self = shared_from_this();
  _isWaitForAsyncComplete = true;
  InternalOnUpdate();
  // A load that could not finish goes on in the frames, which it must not hold again.
  _isWaitForAsyncComplete = false;
  if (!IsDone()) VekLogger::Warning("WaitForAsyncComplete failed to loading : " + MainAssetInfo.AssetPath());
}

void ProviderBase::ForceDestroyComplete() {
  // This flag stays set, unlike the one in WaitForAsyncComplete, and CheckBundle does not wait for
  // the bundles on its account.
  _isForceDestroyComplete = true;
  InternalOnUpdate();
}

void ProviderBase::Destroy() {
  const auto self = shared_from_this();
  // Marked first, so that the handles are already invalid and no load step can run while the rest
  // is taken down. The waiting handles are dropped without a callback.
  _isDestroyed = true;
  _steps = ESteps::Done;
  Fail("User abort !");
  AssetObject.reset();
  AllAssetObjects.clear();
  _waitingHandles.clear();
  LetGoOfBundles();
  if (const auto manager = ResourceMgr()) manager->RemoveBundleProvider(*this);
}

DownloadStatus ProviderBase::GetDownloadStatus() const {
  DownloadStatus status;
  // Destroy lets go of the bundles, after which the answer is a default status.
  if (!_ownerBundle) return status;
  const auto add = [&status](const std::shared_ptr<BundleLoaderBase>& loader) {
    const auto size = static_cast<std::uint64_t>(loader->MainBundleInfo.Bundle->FileSize);
    status.TotalBytes = SaturatingAdd(status.TotalBytes, size);
    status.DownloadedBytes = SaturatingAdd(status.DownloadedBytes, loader->DownloadedBytes());
  };
  add(_ownerBundle);
  std::ranges::for_each(_dependBundles.DependList, add);
  // The total is the divisor below, so it must not be zero. With an own bundle of 300 bytes, a
  // dependency of 100 and 200 bytes downloaded, Progress is 200 / 400 = 0.5 and IsDone is false.
  if (status.TotalBytes == 0) ShouldNeverGetHere();
  status.IsDone = status.DownloadedBytes == status.TotalBytes;
  status.Progress = static_cast<float>(status.DownloadedBytes) / static_cast<float>(status.TotalBytes);
  return status;
}

void ProviderBase::GetBundleDebugInfos(std::vector<DebugBundleInfo>& output) const {
  output.push_back(_ownerBundle->GetDebugInfo());
  _dependBundles.GetBundleDebugInfos(output);
}

std::shared_ptr<engine::Bundle> ProviderBase::SourceBundle() const {
  if (_ownerBundle->CacheBundle()) return _ownerBundle->CacheBundle();
  throw std::runtime_error("The bundle is a raw file or has been destroyed unexpectedly : " +
                           _ownerBundle->BundleName());
}

void ProviderBase::InvokeCompletion(std::optional<std::string> error) {
  _steps = ESteps::Done;
  error ? Fail(std::move(*error)) : Succeed();
  // The outcome is already set, so a callback sees a finished load. The list is taken out whole,
  // and validity is tested before each call because an earlier callback may have released a later
  // handle.
  for (const auto& handle : std::exchange(_waitingHandles, {})) {
    if (handle->IsValid()) handle->InvokeCallback();
  }
}

void ProviderBase::LogAndFail(const std::string& error) {
  VekLogger::Error(error);
  InvokeCompletion(error);
}

void ProviderBase::InternalOnUpdate() {
  if (_steps == ESteps::CheckBundle && !IsDone()) CheckBundle();
  // Not an else branch: a load that begins in CheckBundle is checked in the same update, so a
  // synchronous one can complete in a single call.
  if (_steps == ESteps::Checking && !IsDone()) CheckLoad();
}

void ProviderBase::CheckBundle() {
  // Kept in a local because the provider may be destroyed during the waits, which empties
  // _ownerBundle.
  const auto owner = _ownerBundle;
  if (_isWaitForAsyncComplete) {
    if (NeedsDependencies()) _dependBundles.WaitForAsyncComplete();
    owner->WaitForAsyncComplete();
  }
  if (_isDestroyed || !owner->IsDone() || (NeedsDependencies() && !_dependBundles.IsDone())) return;
  if (NeedsDependencies() && !_dependBundles.IsSucceed()) return InvokeCompletion(_dependBundles.GetLastError());
  if (owner->Status() != BundleLoaderBase::EStatus::Succeed) return InvokeCompletion(owner->LastError());

  _steps = ESteps::Loading;
  try {
    BeginLoad();
  } catch (const std::exception& error) {
    return LogAndFail(error.what());
  }
  // If BeginLoad led to Destroy, the step is already Done and must not be put back to Checking.
  if (_steps == ESteps::Loading) _steps = ESteps::Checking;
}

void ProviderBase::AddHandle(const std::shared_ptr<HandleBase>& handle) {
  ++_refCount;
  handle->_position = _handles.insert(_handles.end(), handle);
  // This list owns the handle, so its callbacks run even if the caller drops it before the load
  // ends. A load that is done needs no entry, as Completed then calls back at once.
  if (!IsDone()) _waitingHandles.push_back(handle);
}

void ProviderBase::LetGoOfBundles() {
  // Emptied first, so that a second call returns early and the references taken in the constructor
  // are released once.
  const auto owner = std::exchange(_ownerBundle, nullptr);
  if (!owner) return;
  owner->RemoveProvider(*this);
  owner->Release();
  std::exchange(_dependBundles, {}).Release();
}

}  // namespace assets
