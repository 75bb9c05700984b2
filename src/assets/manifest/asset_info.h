#pragma once

#include <memory>
#include <optional>

#include "assets/manifest/package_records.h"
#include "engine/content/asset.h"

namespace assets {

/// None means any type.
using OptionalType = std::optional<engine::AssetType>;

/// A request for an asset as the manifest resolved it, or the reason why it could not.
class AssetInfo {
 public:
  AssetInfo(std::string packageName, std::shared_ptr<const PackageAsset> packageAsset, OptionalType assetType);
  /// An invalid request.
  AssetInfo(std::string packageName, std::string error);

  const std::string& PackageName() const { return _packageName; }
  const OptionalType& AssetType() const { return _assetType; }
  bool IsInvalid() const { return !_packageAsset; }
  const std::string& Error() const { return _error; }

  /// These two are empty for an invalid request.
  const std::string& Address() const { return Record().Address; }
  const std::string& AssetPath() const { return Record().AssetPath; }
  /// "[asset path][type name]": requests that agree in it share one load.
  const std::string& GUID() const;

 private:
  const PackageAsset& Record() const;

  std::string _packageName;
  std::shared_ptr<const PackageAsset> _packageAsset;
  OptionalType _assetType;
  std::string _error;
  mutable std::string _providerGUID;
};

}  // namespace assets
