/*
 * Gets assets or a scene out of the source bundle in two steps. BeginLoad either loads at once or
 * starts a request; CheckLoad then collects the result, fills the provider's result fields and
 * ends in InvokeCompletion or LogAndFail. A request that was started asynchronously can still be
 * finished by force, when MustFinishNow has become true by the time of a later check.
 */
#include "assets/loading/bundled_providers.h"

#include <fmt/format.h>

#include "assets/core/vek_logger.h"

namespace assets {

using engine::AssetScope;
using engine::AssetType;

void BundledAssetsProviderBase::Destroy() {
  _request.reset();
  ProviderBase::Destroy();
}

void BundledAssetsProviderBase::BeginLoad() {
  // An asset info without a type accepts an asset of any type.
  const AssetType type = MainAssetInfo.AssetType().value_or(AssetType::Any());
  if (MustFinishNow()) {
    _loaded = SourceBundle()->Load(Scope(), MainAssetInfo.AssetPath(), type);
  } else {
    _request = SourceBundle()->LoadAsync(Scope(), MainAssetInfo.AssetPath(), type);
  }
}

void BundledAssetsProviderBase::CheckLoad() {
  if (_request) {
    SetProgress(_request->Progress());
    if (!MustFinishNow() && !_request->IsDone()) return;
    _loaded = std::exchange(_request, nullptr)->Take();
    if (MustFinishNow()) VekLogger::Warning("Suspend the main thread to load the asset : " + MainAssetInfo.AssetPath());
    // If the provider was destroyed by the time Take returns, going on would refill the result
    // fields that Destroy has cleared.
    if (IsDestroyed()) return;
  }

  auto loaded = std::exchange(_loaded, std::nullopt);
  // An empty list is a failure only for a single asset. For sub-assets or a whole bundle it
  // succeeds with no assets, and only a missing list fails.
  if (!loaded || (Scope() == AssetScope::One && loaded->empty())) return LogAndFail(DescribeFailure());
  if (Scope() == AssetScope::One) {
    AssetObject = loaded->front();
  } else {
    AllAssetObjects = std::move(*loaded);
  }
  InvokeCompletion();
}

std::string BundledAssetsProviderBase::DescribeFailure() const {
  const std::string_view what =
      Scope() == AssetScope::One ? "asset" : (Scope() == AssetScope::WithSubAssets ? "sub assets" : "all assets");
  const OptionalType& type = MainAssetInfo.AssetType();
  return fmt::format("Failed to load {} : {} AssetType : {} AssetBundle : {}", what, MainAssetInfo.AssetPath(),
                     type ? type->FullName() : "null", OwnerBundle().BundleName());
}

BundledSceneProvider::BundledSceneProvider(ResourceManager& manager, std::string providerGUID, AssetInfo assetInfo,
                                           engine::SceneMode sceneMode, bool suspendLoad)
    : ProviderBase(manager, std::move(providerGUID), std::move(assetInfo)),
      SceneMode(sceneMode),
      SceneName(engine::Asset::NameOf(MainAssetInfo.AssetPath())),
      _suspendLoadMode(suspendLoad) {}

void BundledSceneProvider::Destroy() {
  _asyncOperation.reset();
  ProviderBase::Destroy();
}

void BundledSceneProvider::BeginLoad() {
  const std::string& path = MainAssetInfo.AssetPath();
  // The scene asset is fetched synchronously in both modes; only the opening of the scene is
  // spread over frames.
  const auto found = SourceBundle()->Load(AssetScope::One, path, AssetType::Of<engine::SceneAsset>());
  // The exception ends up in ProviderBase::CheckBundle, which logs its text and completes the load
  // as failed.
  if (!found || found->empty()) {
    // A synchronous load opens whatever is at the path and finds no valid scene there; an asynchronous one cannot
    // even begin.
    throw std::runtime_error((MustFinishNow() ? "The loaded scene is invalid : " : "Failed to load scene : ") + path);
  }
  const auto asset = std::static_pointer_cast<engine::SceneAsset>(found->front());

  if (MustFinishNow()) {
    SceneObject = engine::Scene::Load(*asset, SceneMode);
  } else {
    _asyncOperation = engine::SceneLoad::Start(asset, SceneMode);
    _asyncOperation->priority = 100;
    SceneObject = _asyncOperation->GetScene();
  }
}

void BundledSceneProvider::CheckLoad() {
  if (_asyncOperation && MustFinishNow()) {
    // Once the provider is done nobody could allow the activation any more.
    _asyncOperation->isActivationAllowed = true;
    VekLogger::Error("The scene is loading asyn !");
  } else if (_asyncOperation) {
    // Written anew on each check, so UnSuspend takes effect at the next one. Until the operation
    // is done, the provider stays in its checking step and the handles are not called back.
    _asyncOperation->isActivationAllowed = !_suspendLoadMode;
    SetProgress(_asyncOperation->Progress());
    if (!_asyncOperation->IsDone()) return;
  }
  SceneObject->IsValid() ? InvokeCompletion()
                         : LogAndFail("The loaded scene is invalid : " + MainAssetInfo.AssetPath());
}

}  // namespace assets
