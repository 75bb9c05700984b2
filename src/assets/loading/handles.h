#pragma once

#include "assets/core/routine_operation.h"
#include "assets/loading/handle_base.h"
#include "engine/scene/object_builder.h"

namespace assets {

class InstantiateOperation;

class AssetHandle final : public TypedHandle<AssetHandle> {
 public:
  using TypedHandle::TypedHandle;

  void Release() { ReleaseInternal(); }
  void Dispose() { ReleaseInternal(); }

  std::shared_ptr<engine::Asset> AssetObject() const { return Ask(&ProviderBase::AssetObject); }
  /// Null if the asset is no T.
  template <class T>
  std::shared_ptr<T> GetAssetObject() const {
    return std::dynamic_pointer_cast<T>(AssetObject());
  }

  /// Null if there is no asset yet. Throws if the asset is no object template, or one that cannot be built.
  engine::SceneObject* InstantiateSync(engine::SceneObject* parent = nullptr, bool worldPositionStays = false) const {
    return InstantiateInternal({parent, worldPositionStays});
  }
  engine::SceneObject* InstantiateSync(engine::Vec3 position, engine::Rotation rotation,
                                       engine::SceneObject* parent = nullptr) const {
    return InstantiateInternal({parent, false, position, rotation});
  }

  /// These wait for the load first.
  std::shared_ptr<InstantiateOperation> InstantiateAsync(engine::SceneObject* parent = nullptr,
                                                         bool worldPositionStays = false) {
    return StartInstantiation({parent, worldPositionStays});
  }
  std::shared_ptr<InstantiateOperation> InstantiateAsync(engine::Vec3 position, engine::Rotation rotation,
                                                         engine::SceneObject* parent = nullptr) {
    return StartInstantiation({parent, false, position, rotation});
  }

 private:
  friend class InstantiateOperation;
  engine::SceneObject* InstantiateInternal(const engine::Placement& placement) const;
  std::shared_ptr<InstantiateOperation> StartInstantiation(const engine::Placement& placement);
};

class InstantiateOperation final : public RoutineOperation {
 public:
  InstantiateOperation(std::shared_ptr<AssetHandle> handle, const engine::Placement& placement)
      : _handle(std::move(handle)), _placement(placement), _parent(placement.parent) {}

  const engine::Ref<engine::SceneObject>& Result() const { return _result; }

 private:
  Routine<> Run() override;

  std::shared_ptr<AssetHandle> _handle;
  engine::Placement _placement;
  /// The placement's own pointer is not good beyond the frame in which it was given.
  engine::Ref<engine::SceneObject> _parent;
  engine::Ref<engine::SceneObject> _result;
};

/// Every asset of a bundle, in the bundle's order.
class AllAssetsHandle final : public TypedHandle<AllAssetsHandle> {
 public:
  using TypedHandle::TypedHandle;

  void Dispose() { ReleaseInternal(); }
  engine::AssetList AllAssetObjects() const { return Ask(&ProviderBase::AllAssetObjects); }
};

/// An asset, and then its sub-assets.
class SubAssetsHandle final : public TypedHandle<SubAssetsHandle> {
 public:
  using TypedHandle::TypedHandle;

  void Dispose() { ReleaseInternal(); }
  engine::AssetList AllAssetObjects() const { return Ask(&ProviderBase::AllAssetObjects); }
};

class RawFileHandle final : public TypedHandle<RawFileHandle> {
 public:
  using TypedHandle::TypedHandle;

  void Dispose() { ReleaseInternal(); }
  std::string GetRawFilePath() const { return Ask(&ProviderBase::RawFilePath); }
};

/// The next load of a single scene, from whichever package, releases this handle.
class SceneHandle final : public TypedHandle<SceneHandle> {
 public:
  using TypedHandle::TypedHandle;

  const std::string& PackageName() const { return _packageName; }
  std::shared_ptr<engine::Scene> SceneObject() const { return Ask(&ProviderBase::SceneObject); }
  /// Lets a suspended load go on to the activation.
  void UnSuspend() const;

 private:
  friend class ResourceManager;
  std::string _packageName;
};

}  // namespace assets
