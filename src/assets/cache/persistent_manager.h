#pragma once

#include <string>
#include <unordered_map>

#include "assets/manifest/package_records.h"

namespace assets {

/// The one source of every path of a package:
///
///   <built-in root>/<package>/      version, hash, manifest and bundle files
///   <sandbox root>/<package>/       ApplicationFootPrint.bytes
///     ManifestFiles/                version, hash and manifest files
///     CacheFiles/9f/9f2c.../        __data and __info of the bundle with that hash; __data.temp while it downloads
///
/// Main thread only. The per-bundle paths are remembered, and the references to them last as long as the manager.
class PersistentManager {
 public:
  static constexpr std::string_view kTempExtension = ".temp";

  explicit PersistentManager(std::string packageName);
  /// An empty root stands for the default: below the application's files, or below its data directory.
  void Initialize(const std::string& buildinRoot, const std::string& sandboxRoot, bool appendFileExtension);

  const std::string& PackageName() const { return _packageName; }
  bool AppendFileExtension() const { return _appendFileExtension; }
  const std::string& BuildinRoot() const { return _buildinRoot; }
  const std::string& SandboxRoot() const { return _sandboxRoot; }
  std::string BuildinPackageRoot() const;
  std::string SandboxPackageRoot() const;
  std::string SandboxCacheFilesRoot() const;
  std::string SandboxManifestFilesRoot() const;
  std::string SandboxAppFootPrintFilePath() const;

  /// Bundles with the same hash are the same file: they all get the paths of the first that asked.
  const std::string& GetCachedDataFilePath(const PackageBundle& bundle) { return PathsOf(bundle).data; }
  const std::string& GetCachedInfoFilePath(const PackageBundle& bundle) { return PathsOf(bundle).info; }
  const std::string& GetTempDataFilePath(const PackageBundle& bundle) { return PathsOf(bundle).temp; }
  const std::string& GetBuildinFilePath(const PackageBundle& bundle);

  std::string GetSandboxPackageVersionFilePath() const;
  std::string GetSandboxPackageHashFilePath(const std::string& packageVersion) const;
  std::string GetSandboxPackageManifestFilePath(const std::string& packageVersion) const;
  std::string GetBuildinPackageVersionFilePath() const;
  std::string GetBuildinPackageHashFilePath(const std::string& packageVersion) const;
  std::string GetBuildinPackageManifestFilePath(const std::string& packageVersion) const;

  /// These throw on a file error.
  void SaveSandboxPackageVersionFile(const std::string& version) const;
  void DeleteSandboxPackageFolder() const;
  void DeleteSandboxManifestFilesFolder() const;

 private:
  struct CachePaths {
    std::string data, info, temp;
  };
  const CachePaths& PathsOf(const PackageBundle& bundle);

  std::string _packageName;
  std::string _buildinRoot;
  std::string _sandboxRoot;
  bool _appendFileExtension = false;
  std::unordered_map<std::string, CachePaths> _cachePaths;
  std::unordered_map<std::string, std::string> _buildinPaths;
};

class PersistentHelper {
 public:
  /// The address under which a web request reads a local file.
  static std::string ConvertToWWWPath(const std::string& path);
};

}  // namespace assets
