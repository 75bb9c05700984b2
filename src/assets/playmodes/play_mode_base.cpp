/*
 * Answers bundle queries and builds download, unpack and import batches from the active manifest.
 * A request's asset path yields its main bundle and dependencies, and the mode's LocateBundle
 * decides the source of each. Batches start from candidates chosen by tag, path or not at all,
 * which the mode's own checks then filter down to the bundles that still need work. Apart from a
 * few calls that tolerate its absence, this needs a manifest that was activated through
 * SetActiveManifest.
 */
#include "assets/playmodes/play_mode_base.h"

#include <algorithm>
#include <unordered_set>

#include "assets/core/file_utility.h"
#include "assets/core/misuse.h"
#include "assets/core/vek_logger.h"

namespace assets {
namespace {

// For callers that must be given a valid request; CreateResourceDownloaderByPaths makes its own
// check because it skips invalid ones instead.
const std::string& PathOf(const AssetInfo& assetInfo) {
  if (assetInfo.IsInvalid()) ShouldNeverGetHere();
  return assetInfo.AssetPath();
}

}  // namespace

bool PlayModeBase::IsActiveVersion(const std::string& packageVersion) const {
  return _activeManifest && _activeManifest->PackageVersion == packageVersion;
}

std::shared_ptr<ResourceDownloaderOperation> PlayModeBase::CreateResourceDownloaderByAll(BatchLimits limits) {
  return CreateDownloader(AllBundles(), limits);
}

std::shared_ptr<ResourceDownloaderOperation> PlayModeBase::CreateResourceDownloaderByTags(const Tags& tags,
                                                                                          BatchLimits limits) {
  Bundles bundles = AllBundles();
  // For the tag "a", an untagged bundle and one tagged "a" stay, while one tagged only "b" is
  // dropped.
  std::erase_if(bundles, [&](const BundleRecord& bundle) { return bundle->HasAnyTags() && !bundle->HasTag(tags); });
  return CreateDownloader(bundles, limits);
}

std::shared_ptr<ResourceDownloaderOperation> PlayModeBase::CreateResourceDownloaderByPaths(
    const std::vector<AssetInfo>& assetInfos, BatchLimits limits) {
  Bundles bundles;
  std::unordered_set<BundleRecord> seen;
  const auto add = [&](const BundleRecord& bundle) {
    // Two assets with main bundles X and Y that share the dependency S give X, S, Y: insert()
    // reports S as new only the first time.
    if (seen.insert(bundle).second) bundles.push_back(bundle);
  };
  for (const AssetInfo& info : assetInfos) {
    if (info.IsInvalid()) {
      VekLogger::Warning(info.Error());
      continue;
    }
    add(Manifest().GetMainPackageBundle(info.AssetPath()));
    for (const BundleRecord& dependency : Manifest().GetAllDependencies(info.AssetPath())) add(dependency);
  }
  return CreateDownloader(bundles, limits);
}

std::shared_ptr<ResourceUnpackerOperation> PlayModeBase::CreateResourceUnpackerByAll(BatchLimits limits) {
  return CreateUnpacker(AllBundles(), limits);
}

std::shared_ptr<ResourceUnpackerOperation> PlayModeBase::CreateResourceUnpackerByTags(const Tags& tags,
                                                                                      BatchLimits limits) {
  Bundles bundles = AllBundles();
  // There is no exemption for untagged bundles as in the downloader: HasTag alone decides.
  std::erase_if(bundles, [&](const BundleRecord& bundle) { return !bundle->HasTag(tags); });
  return CreateUnpacker(std::move(bundles), limits);
}

std::shared_ptr<ResourceImporterOperation> PlayModeBase::CreateResourceImporterByFilePaths(
    const std::vector<std::string>& filePaths, BatchLimits limits) {
  if (!UsesCache()) return ResourceImporterOperation::CreateEmptyImporter(PackageName);
  std::vector<BundleInfo> infos;
  for (const std::string& path : filePaths) {
    // Only the file name is matched, so the folder the file lies in does not matter. A file whose
    // bundle is already cached is left out without a warning.
    const BundleRecord bundle = Manifest().TryGetPackageBundleByFileName(PathUtility::GetFileName(path));
    if (!bundle) {
      VekLogger::Warning("Not found package bundle, importer file path : " + path);
    } else if (!IsCached(*bundle)) {
      infos.push_back(BundleInfo::CreateImportInfo(_assist, bundle, path));
    }
  }
  return std::make_shared<ResourceImporterOperation>(_assist.Download, PackageName, std::move(infos), limits);
}

bool PlayModeBase::IsNeedDownloadFromRemote(const AssetInfo& assetInfo) {
  // Goes through TryLocateBundle so that a bundle without a source counts as not remote instead of
  // throwing out of the query.
  const auto isRemote = [this](const BundleRecord& bundle) {
    const auto info = TryLocateBundle(bundle);
    return info && info->LoadMode == ELoadMode::LoadFromRemote;
  };
  return isRemote(Manifest().GetMainPackageBundle(PathOf(assetInfo))) ||
         std::ranges::any_of(Manifest().GetAllDependencies(PathOf(assetInfo)), isRemote);
}

BundleInfo PlayModeBase::GetMainBundleInfo(const AssetInfo& assetInfo) {
  return LocateBundle(Manifest().GetMainPackageBundle(PathOf(assetInfo)));
}

std::vector<BundleInfo> PlayModeBase::GetDependBundleInfos(const AssetInfo& assetInfo) {
  std::vector<BundleInfo> infos;
  for (const auto& bundle : Manifest().GetAllDependencies(PathOf(assetInfo))) infos.push_back(LocateBundle(bundle));
  return infos;
}

std::string PlayModeBase::GetMainBundleName(const AssetInfo& assetInfo) {
  return Manifest().GetMainPackageBundle(PathOf(assetInfo))->BundleName;
}

std::vector<std::string> PlayModeBase::GetDependBundleNames(const AssetInfo& assetInfo) {
  std::vector<std::string> names;
  for (const auto& bundle : Manifest().GetAllDependencies(PathOf(assetInfo))) names.push_back(bundle->BundleName);
  return names;
}

std::optional<BundleInfo> PlayModeBase::CreateBundleInfo(const std::string& bundleName) {
  // ManifestValid() is asked first because Manifest() treats a missing manifest as misuse, whereas
  // this query answers none.
  const BundleRecord bundle = ManifestValid() ? Manifest().TryGetPackageBundleByBundleName(bundleName) : nullptr;
  return bundle ? TryLocateBundle(bundle) : std::nullopt;
}

bool PlayModeBase::Holds(IFileQuery* store, const PackageBundle& bundle) const {
  return store && store->Query(PackageName, bundle.FileName(), bundle.FileCRC);
}

// Requires _remoteServices to be set: CreateDownloader checks that before it gets here, and a mode
// that calls this from LocateBundle must have a server.
BundleInfo PlayModeBase::CreateDownloadInfo(const BundleRecord& bundle) const {
  return {_assist, bundle, ELoadMode::LoadFromRemote, _remoteServices->GetRemoteMainURL(bundle->FileName()),
          _remoteServices->GetRemoteFallbackURL(bundle->FileName())};
}

const PackageManifest& PlayModeBase::Manifest() const {
  if (!_activeManifest) ShouldNeverGetHere();
  return *_activeManifest;
}

std::optional<BundleInfo> PlayModeBase::TryLocateBundle(const BundleRecord& bundle) {
  // Only BundleUnavailableError becomes none; other exceptions still reach the caller.
  try {
    return LocateBundle(bundle);
  } catch (const BundleUnavailableError&) {
    return std::nullopt;
  }
}

PlayModeBase::Bundles PlayModeBase::AllBundles() const {
  Bundles bundles;
  bundles.reserve(Manifest().BundleList.size());
  // The loop has to bind by reference, since Share gets the address of the manifest's own element;
  // the address of a loop copy would dangle after the iteration.
  for (const PackageBundle& bundle : Manifest().BundleList) bundles.push_back(Manifest().Share(&bundle));
  return bundles;
}

std::shared_ptr<ResourceDownloaderOperation> PlayModeBase::CreateDownloader(const Bundles& candidates,
                                                                            BatchLimits limits) {
  // The candidates are collected before this check, so the by-all and by-tags calls need an active
  // manifest even in a mode without a server.
  if (!_remoteServices) return ResourceDownloaderOperation::CreateEmptyDownloader(PackageName);
  std::vector<BundleInfo> infos;
  for (const BundleRecord& bundle : candidates) {
    if (NeedsDownload(*bundle)) infos.push_back(CreateDownloadInfo(bundle));
  }
  return std::make_shared<ResourceDownloaderOperation>(_assist.Download, PackageName, std::move(infos), limits);
}

std::shared_ptr<ResourceUnpackerOperation> PlayModeBase::CreateUnpacker(Bundles candidates, BatchLimits limits) {
  if (!UsesCache()) return ResourceUnpackerOperation::CreateEmptyUnpacker(PackageName);
  // Of 10 candidates with 6 built in and 2 of those already cached, 4 remain to be unpacked.
  std::erase_if(candidates, [this](const BundleRecord& bundle) { return IsCached(*bundle) || !IsBuildin(*bundle); });
  return std::make_shared<ResourceUnpackerOperation>(_assist.Download, PackageName,
                                                     BundleInfo::CreateUnpackInfos(_assist, candidates), limits);
}

// Needs a load that has succeeded, since its manifest is dereferenced. The version is set along
// with the manifest so that the operation reports the one it activated.
void PlayModeInitializationOperation::Activate(const ManifestOperation& load) {
  _packageVersion = load.Manifest()->PackageVersion;
  _impl->SetActiveManifest(load.Manifest());
}

}  // namespace assets
