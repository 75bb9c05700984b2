/*
 * Builds the paths of a package's files below two roots, one for built-in files and one for the
 * sandbox, and deletes sandbox folders on request. Initialize sets the roots and the extension
 * flag and has to run before any path is asked for: paths of bundles are remembered by file hash
 * and not recomputed if the roots change later. The other paths are put together anew on each
 * call.
 */
#include "assets/cache/persistent_manager.h"

#include <filesystem>

#include "assets/core/file_utility.h"
#include "assets/core/vek_asset_settings.h"
#include "engine/application/application.h"
#include "engine/web/network.h"

namespace assets {

using Names = VekAssetSettingsData;

PersistentManager::PersistentManager(std::string packageName) : _packageName(std::move(packageName)) {
  // Room for a large package from the start, so that walking its manifest never regrows the memos.
  constexpr std::size_t kExpectedBundles = 10000;
  _cachePaths.reserve(kExpectedBundles);
  _buildinPaths.reserve(kExpectedBundles);
}

void PersistentManager::Initialize(const std::string& buildinRoot, const std::string& sandboxRoot,
                                   bool appendFileExtension) {
  const auto& application = engine::Application::Current();
  const std::string& folder = Names::Setting().DefaultVekFolderName;
  // Only a default root gets the default folder's name appended; a root that the caller gives is
  // used as it stands. The package name is added to both later.
  _buildinRoot = buildinRoot.empty() ? PathUtility::Combine(application.filesDirectory, folder) : buildinRoot;
  _sandboxRoot = sandboxRoot.empty() ? PathUtility::Combine(application.dataDirectory, folder) : sandboxRoot;
  _appendFileExtension = appendFileExtension;
}

std::string PersistentManager::BuildinPackageRoot() const { return PathUtility::Combine(_buildinRoot, _packageName); }
std::string PersistentManager::SandboxPackageRoot() const { return PathUtility::Combine(_sandboxRoot, _packageName); }

std::string PersistentManager::SandboxCacheFilesRoot() const {
  return PathUtility::Combine(SandboxPackageRoot(), VekAssetSettings::CacheFilesFolderName);
}

std::string PersistentManager::SandboxManifestFilesRoot() const {
  return PathUtility::Combine(SandboxPackageRoot(), VekAssetSettings::ManifestFolderName);
}

std::string PersistentManager::SandboxAppFootPrintFilePath() const {
  return PathUtility::Combine(SandboxPackageRoot(), VekAssetSettings::AppFootPrintFileName);
}

const std::string& PersistentManager::GetBuildinFilePath(const PackageBundle& bundle) {
  // The first lookup inserts an empty string, which marks a path not yet built. Bundles with the
  // same hash share the path of whichever was asked for first.
  std::string& path = _buildinPaths[bundle.FileHash];
  if (path.empty()) path = PathUtility::Combine(BuildinPackageRoot(), bundle.FileName());
  return path;
}

std::string PersistentManager::GetSandboxPackageVersionFilePath() const {
  // This name holds no version, so there is one such file per package, and its text tells which
  // hash and manifest files to open.
  return PathUtility::Combine(SandboxManifestFilesRoot(), Names::GetPackageVersionFileName(_packageName));
}

std::string PersistentManager::GetSandboxPackageHashFilePath(const std::string& packageVersion) const {
  // With the version in the name, files of several versions can lie side by side.
  return PathUtility::Combine(SandboxManifestFilesRoot(), Names::GetPackageHashFileName(_packageName, packageVersion));
}

std::string PersistentManager::GetSandboxPackageManifestFilePath(const std::string& packageVersion) const {
  return PathUtility::Combine(SandboxManifestFilesRoot(),
                              Names::GetManifestBinaryFileName(_packageName, packageVersion));
}

std::string PersistentManager::GetBuildinPackageVersionFilePath() const {
  // Built-in files lie directly in the package's root, without the manifest folder that the
  // sandbox has.
  return PathUtility::Combine(BuildinPackageRoot(), Names::GetPackageVersionFileName(_packageName));
}

std::string PersistentManager::GetBuildinPackageHashFilePath(const std::string& packageVersion) const {
  return PathUtility::Combine(BuildinPackageRoot(), Names::GetPackageHashFileName(_packageName, packageVersion));
}

std::string PersistentManager::GetBuildinPackageManifestFilePath(const std::string& packageVersion) const {
  return PathUtility::Combine(BuildinPackageRoot(), Names::GetManifestBinaryFileName(_packageName, packageVersion));
}

void PersistentManager::SaveSandboxPackageVersionFile(const std::string& version) const {
  FileUtility::WriteAllText(GetSandboxPackageVersionFilePath(), version);
}

// Takes cached bundles, manifests and the footprint together, as all lie below this folder. A
// missing folder is no error, but a failed deletion throws. Records in a CacheManager are not
// touched.
void PersistentManager::DeleteSandboxPackageFolder() const { std::filesystem::remove_all(SandboxPackageRoot()); }

void PersistentManager::DeleteSandboxManifestFilesFolder() const {
  // Cached bundles and the footprint stay, since they lie outside this folder.
  std::filesystem::remove_all(SandboxManifestFilesRoot());
}

const PersistentManager::CachePaths& PersistentManager::PathsOf(const PackageBundle& bundle) {
  CachePaths& paths = _cachePaths[bundle.FileHash];
  // The three paths are filled in together, so an empty data path stands for all of them.
  if (paths.data.empty()) {
    // The hash's first two characters name a parent folder, so a hash starting with "ab12" lands
    // in "ab". This spreads the bundles over many folders, and the start-up scan relies on exactly
    // these two levels.
    const std::string folder =
        PathUtility::Combine(SandboxCacheFilesRoot(), bundle.FileHash.substr(0, 2), bundle.FileHash);
    paths.data = PathUtility::Combine(folder, VekAssetSettings::CacheBundleDataFileName);
    // The extension must be added before the temp path is derived.
    if (_appendFileExtension && bundle.HasFileExtension()) paths.data += bundle.FileExtension();
    paths.info = PathUtility::Combine(folder, VekAssetSettings::CacheBundleInfoFileName);
    // Appends to a copy, leaving the data path intact. For a data file ending in ".png", the temp
    // name ends in ".png" followed by the temp extension.
    paths.temp = std::string(paths.data).append(kTempExtension);
  }
  return paths;
}

std::string PersistentHelper::ConvertToWWWPath(const std::string& path) {
  // A path that already has the scheme is returned unchanged, so converting twice does no harm.
  return path.starts_with(engine::kLocalFileScheme) ? path : std::string(engine::kLocalFileScheme) + path;
}

}  // namespace assets
