/*
 * Indexes the records of a manifest and answers lookups by location, GUID, path, bundle name, file
 * name and hash. Indexes point into the two record lists, so filling has a fixed order: header
 * flags, ReserveAssets, the AddAsset calls, ReserveBundles, the AddBundle calls. Lookups by
 * location lower the text by the same rule as AddAsset lowered the paths. A location or GUID that
 * cannot be resolved comes back as an AssetInfo with an error, while a duplicate path or a bad
 * bundle id throws.
 */
#include "assets/manifest/package_manifest.h"

#include <fmt/format.h>

#include <utility>

#include "assets/core/file_utility.h"
#include "assets/core/misuse.h"
#include "assets/core/vek_logger.h"

namespace assets {
namespace {

std::string Duplicate(std::string_view what, std::string_view key) {
  return fmt::format("{} have existed : {}", what, key);
}

template <class Record>
void AddUnique(RecordTable<Record>& table, std::string_view what, std::string_view key, const Record& record) {
  if (!table.TryAdd(key, record)) throw std::runtime_error(Duplicate(what, key));
}

template <class List>
bool IsIndexOf(const List& list, std::int32_t index) {
  // The sign test is needed: cmp_less compares by value, so -1 would count as less than any size.
  // With 3 entries, 0 to 2 pass.
  return index >= 0 && std::cmp_less(index, list.size());
}

}  // namespace

std::string PackageManifest::TryMappingToAssetPath(const std::string& location) const {
  // Unlike in ConvertLocationToAssetInfo, a miss is not logged and gives an empty path.
  const PackageAsset* asset = location.empty() ? nullptr : AssetPathMapping1.Find(ToLocation(location));
  return asset ? asset->AssetPath : "";
}

AssetInfo PackageManifest::ConvertLocationToAssetInfo(const std::string& location, OptionalType assetType) const {
  if (location.empty()) {
    VekLogger::Error("Failed to mapping location to asset path, The location is null or empty.");
    return {PackageName, "The location is null or empty !"};
  }
  const std::string key = ToLocation(location);
  if (const PackageAsset* asset = AssetPathMapping1.Find(key)) return {PackageName, Share(asset), assetType};
  VekLogger::Warning("Failed to mapping location to asset path : " + key);
  return {PackageName, "The location is invalid : " + location};
}

AssetInfo PackageManifest::ConvertAssetGUIDToAssetInfo(const std::string& assetGUID, OptionalType assetType) const {
  // AssetPathMapping2 is filled only under this flag.
  if (!IncludeAssetGUID) {
    VekLogger::Warning("Package manifest not include asset guid ! Please check asset bundle collector settings.");
    return {PackageName, "AssetGUID data is empty !"};
  }
  if (assetGUID.empty()) {
    VekLogger::Error("Failed to mapping assetGUID to asset path, The assetGUID is null or empty.");
    return {PackageName, "The assetGUID is null or empty !"};
  }
  if (const PackageAsset* asset = AssetPathMapping2.Find(assetGUID)) return {PackageName, Share(asset), assetType};
  VekLogger::Warning("Failed to mapping assetGUID to asset path : " + assetGUID);
  return {PackageName, "The assetGUID is invalid : " + assetGUID};
}

std::vector<AssetInfo> PackageManifest::GetAssetsInfoByTags(const Tags& tags) const {
  std::vector<AssetInfo> infos;
  for (const PackageAsset& asset : AssetList) {
    if (asset.HasTag(tags)) infos.emplace_back(PackageName, Share(&asset), std::nullopt);
  }
  return infos;
}

BundleRecord PackageManifest::GetMainPackageBundle(const std::string& assetPath) const {
  // Expects the exact asset path, not a location: neither case nor extension is adapted here.
  const PackageAsset* asset = AssetDic.Find(assetPath);
  if (!asset) ShouldNeverGetHere();
  return BundleAt(asset->BundleID, assetPath);
}

std::vector<BundleRecord> PackageManifest::GetAllDependencies(const std::string& assetPath) const {
  const BundleRecord main = GetMainPackageBundle(assetPath);
  std::vector<BundleRecord> dependencies;
  // Takes the ids listed by the main bundle and follows them no further; the main bundle itself is
  // not added.
  for (const std::int32_t id : main->DependIDs) dependencies.push_back(BundleAt(id, assetPath));
  return dependencies;
}

std::shared_ptr<const PackageAsset> PackageManifest::TryGetPackageAsset(std::string_view assetPath) const {
  return Share(AssetDic.Find(assetPath));
}

BundleRecord PackageManifest::TryGetPackageBundleByBundleName(std::string_view bundleName) const {
  return Share(BundleDic1.Find(bundleName));
}

BundleRecord PackageManifest::TryGetPackageBundleByFileName(std::string_view fileName) const {
  return Share(BundleDic2.Find(fileName));
}

BundleRecord PackageManifest::TryGetPackageBundleByCacheGUID(std::string_view cacheGUID) const {
  return Share(BundleDic3.Find(cacheGUID));
}

std::vector<std::string> PackageManifest::GetBundleIncludeAssets(const std::string& assetPath) const {
  std::vector<std::string> paths;
  const PackageAsset* asset = AssetDic.Find(assetPath);
  if (!asset) return paths;
  if (IsIndexOf(_assetsOfBundle, asset->BundleID)) {
    // The asset asked for is among the results.
    for (const PackageAsset* neighbour : _assetsOfBundle[asset->BundleID]) paths.push_back(neighbour->AssetPath);
    return paths;
  }
  // The index has no room for an id that names no bundle.
  for (const PackageAsset& neighbour : AssetList) {
    if (neighbour.BundleID == asset->BundleID) paths.push_back(neighbour.AssetPath);
  }
  return paths;
}

void PackageManifest::ReserveAssets(std::size_t count) {
  // Room for all records up front keeps them from moving while indexes point at them.
  AssetList.reserve(count);
  AssetDic.Reserve(count);
  // Up to three keys for each asset: path, path without extension and address. Ten assets get room
  // for 30, or for 20 without addresses.
  AssetPathMapping1.Reserve(count * (EnableAddressable ? 3 : 2));
  if (IncludeAssetGUID) AssetPathMapping2.Reserve(count);
}

void PackageManifest::ReserveBundles(std::size_t count) {
  BundleList.reserve(count);
  for (auto* table : {&BundleDic1, &BundleDic2, &BundleDic3}) table->Reserve(count);
  // One slot per bundle, holding pointers into the asset list, which must not grow after this.
  _assetsOfBundle.resize(count);
  for (const PackageAsset& asset : AssetList) {
    if (IsIndexOf(_assetsOfBundle, asset.BundleID)) _assetsOfBundle[asset.BundleID].push_back(&asset);
  }
}

void PackageManifest::AddAsset(PackageAsset record) {
  const PackageAsset& asset = AssetList.emplace_back(std::move(record));
  AddUnique(AssetDic, "AssetPath", asset.AssetPath, asset);

  // The lowered text is stored, because location and alias are only views on it.
  const std::string_view location =
      LocationToLower ? _lowerCasePaths.emplace_back(ToLocation(asset.AssetPath)) : asset.AssetPath;
  AddUnique(AssetPathMapping1, "Location", location, asset);
  const std::string_view alias = location.substr(0, location.size() - PathUtility::GetExtension(location).size());
  // A path without an extension needs no alias. For "a/hero.png" and "a/hero.prefab" the alias
  // "a/hero" stays with the first, and the second only logs a warning.
  if (alias.size() < location.size() && !AssetPathMapping1.TryAdd(alias, asset)) {
    VekLogger::Warning(Duplicate("Location", alias));
  }

  // Addresses share the table with paths and aliases, so one that equals an earlier entry throws.
  if (EnableAddressable && !asset.Address.empty()) AddUnique(AssetPathMapping1, "Location", asset.Address, asset);
  if (IncludeAssetGUID) AddUnique(AssetPathMapping2, "AssetGUID", asset.AssetGUID, asset);
}

void PackageManifest::AddBundle(PackageBundle record) {
  const PackageBundle& bundle = BundleList.emplace_back(std::move(record));
  AddUnique(BundleDic1, "BundleName", bundle.BundleName, bundle);
  AddUnique(BundleDic2, "FileName", bundle.FileName(), bundle);
  // Bundles may agree in their hash; the first one keeps the entry.
  BundleDic3.TryAdd(bundle.FileHash, bundle);
}

std::string PackageManifest::ToLocation(std::string text) const {
  if (!LocationToLower) return text;
  // ASCII only, so that a manifest means the same under every locale.
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

BundleRecord PackageManifest::BundleAt(std::int32_t id, const std::string& assetPath) const {
  // Ids are positions in BundleList, so bundles must be added in the order of the file.
  if (!IsIndexOf(BundleList, id)) {
    throw std::out_of_range(fmt::format("Invalid bundle id : {} Asset path : {}", id, assetPath));
  }
  return Share(&BundleList[id]);
}

}  // namespace assets
