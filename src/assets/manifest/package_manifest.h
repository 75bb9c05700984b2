#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "assets/manifest/asset_info.h"
#include "assets/manifest/package_records.h"
#include "assets/manifest/record_table.h"

namespace assets {

/// A record that keeps its manifest alive, since an update replaces the manifest under whoever is loading from it.
using BundleRecord = std::shared_ptr<const PackageBundle>;

/// The index of one version of a package. The decoder builds it; after that it is only handed out as const.
class PackageManifest : public std::enable_shared_from_this<PackageManifest> {
 public:
  /// Empty if the location is unknown. It logs nothing.
  std::string TryMappingToAssetPath(const std::string& location) const;

  /// These two never throw: what does not resolve is logged and gives an invalid request.
  AssetInfo ConvertLocationToAssetInfo(const std::string& location, OptionalType assetType) const;
  AssetInfo ConvertAssetGUIDToAssetInfo(const std::string& assetGUID, OptionalType assetType) const;
  std::vector<AssetInfo> GetAssetsInfoByTags(const Tags& tags) const;

  /// These two throw for an unknown path and for a bundle id that is out of range.
  BundleRecord GetMainPackageBundle(const std::string& assetPath) const;
  std::vector<BundleRecord> GetAllDependencies(const std::string& assetPath) const;

  /// These are null when there is no such record.
  std::shared_ptr<const PackageAsset> TryGetPackageAsset(std::string_view assetPath) const;
  BundleRecord TryGetPackageBundleByBundleName(std::string_view bundleName) const;
  BundleRecord TryGetPackageBundleByFileName(std::string_view fileName) const;
  BundleRecord TryGetPackageBundleByCacheGUID(std::string_view cacheGUID) const;

  bool IsIncludeBundleFile(std::string_view cacheGUID) const { return BundleDic3.Find(cacheGUID) != nullptr; }
  /// The paths of all assets with the same bundle id as this one, whether or not a bundle has that id.
  std::vector<std::string> GetBundleIncludeAssets(const std::string& assetPath) const;

  /// Makes a record of this manifest safe to hold on to.
  template <class Record>
  std::shared_ptr<const Record> Share(const Record* record) const {
    return record ? std::shared_ptr<const Record>(shared_from_this(), record) : nullptr;
  }

  std::string FileVersion;
  bool EnableAddressable = false;
  bool LocationToLower = false;
  bool IncludeAssetGUID = false;
  std::int32_t OutputNameStyle = 0;
  std::string BuildPipeline;
  std::string PackageName;
  std::string PackageVersion;
  std::vector<PackageAsset> AssetList;
  std::vector<PackageBundle> BundleList;

 private:
  friend class DeserializeManifestOperation;

  /// The tables view the records' own texts, which stay put because the lists are reserved in full beforehand.
  void ReserveAssets(std::size_t count);
  void ReserveBundles(std::size_t count);
  /// These throw when a key that must be unique is taken.
  void AddAsset(PackageAsset record);
  void AddBundle(PackageBundle record);

  std::string ToLocation(std::string text) const;
  BundleRecord BundleAt(std::int32_t id, const std::string& assetPath) const;

  std::deque<std::string> _lowerCasePaths;
  std::vector<std::vector<const PackageAsset*>> _assetsOfBundle;
  /// By asset path; by location (path, path without extension, address); by GUID.
  RecordTable<PackageAsset> AssetDic, AssetPathMapping1, AssetPathMapping2;
  /// By bundle name; by file name; by file hash, where the first bundle wins.
  RecordTable<PackageBundle> BundleDic1, BundleDic2, BundleDic3;
};

}  // namespace assets
