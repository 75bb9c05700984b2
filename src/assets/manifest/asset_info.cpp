/*
 * Builds requests that either hold a manifest record or carry an error, and derives the key by
 * which equal requests share a load.
 */
#include "assets/manifest/asset_info.h"

#include <fmt/format.h>

#include "assets/core/misuse.h"

namespace assets {

AssetInfo::AssetInfo(std::string packageName, std::shared_ptr<const PackageAsset> packageAsset, OptionalType assetType)
    : _packageName(std::move(packageName)), _packageAsset(std::move(packageAsset)), _assetType(assetType) {
  if (!_packageAsset) ShouldNeverGetHere();
}

AssetInfo::AssetInfo(std::string packageName, std::string error)
    : _packageName(std::move(packageName)), _error(std::move(error)) {}

const std::string& AssetInfo::GUID() const {
  // Built on first use. The brackets keep a built key from being empty: path "a.png" without a
  // type gives "[a.png][null]".
  if (_providerGUID.empty()) {
    _providerGUID = fmt::format("[{}][{}]", AssetPath(), _assetType ? _assetType->Name() : "null");
  }
  return _providerGUID;
}

const PackageAsset& AssetInfo::Record() const {
  static const PackageAsset kNone;
  return _packageAsset ? *_packageAsset : kNone;
}

}  // namespace assets
