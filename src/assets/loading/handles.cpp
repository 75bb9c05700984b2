/*
 * Builds scene objects from a loaded asset and lets a suspended scene load go on. Synchronous and
 * asynchronous instantiation both end in InstantiateInternal.
 */
#include "assets/loading/handles.h"

#include "assets/loading/bundled_providers.h"

namespace assets {

engine::SceneObject* AssetHandle::InstantiateInternal(const engine::Placement& placement) const {
  const auto asset = AssetObject();
  if (!asset) return nullptr;
  const auto objectTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
  if (!objectTemplate) {
    throw std::invalid_argument("The asset is not an object template : " + GetAssetInfo().AssetPath());
  }
  return &engine::Instantiate(*objectTemplate, placement);
}

std::shared_ptr<InstantiateOperation> AssetHandle::StartInstantiation(const engine::Placement& placement) {
  return OperationSystem::Start<InstantiateOperation>(
      GetAssetInfo().PackageName(), std::static_pointer_cast<AssetHandle>(shared_from_this()), placement);
}

Routine<> InstantiateOperation::Run() {
  // An invalid handle answers false to IsDone, so without the validity test a release during the
  // load would leave this waiting for ever.
  co_await engine::Until([this] { return !_handle->IsValid() || _handle->IsDone(); });
  if (!_handle->IsValid()) throw OperationError("AssetHandle is invalid.");
  if (!_handle->AssetObject()) throw OperationError("AssetObject is null.");
  // The raw pointer only tells that a parent was asked for; the Ref tells whether it still exists
  // after the wait.
  if (_placement.parent && !_parent) throw OperationError("The parent has been destroyed.");
  _result = _handle->InstantiateInternal(_placement);
}

void SceneHandle::UnSuspend() const {
  // Nothing happens if the handle is invalid or its provider is no BundledSceneProvider.
  if (const auto provider = std::dynamic_pointer_cast<BundledSceneProvider>(Provider())) provider->UnSuspend();
}

}  // namespace assets
