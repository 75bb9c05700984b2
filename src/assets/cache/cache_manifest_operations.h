#pragma once

#include "assets/cache/persistent_manager.h"
#include "assets/manifest/deserialize_manifest_operation.h"

// Operations on the version, hash and manifest files in a package's sandbox.

namespace assets {

/// The base of the operations whose result is a package version.
class PackageVersionOperation : public RoutineOperation {
 public:
  /// Exactly as it was read; empty if the operation found none.
  const std::string& PackageVersion() const { return _packageVersion; }

 protected:
  /// Takes the text of a version file. Throws `errorIfEmpty` for an empty one, and also for one unfit for a path.
  void AcceptVersion(std::string text, const std::string& errorIfEmpty);

  std::string _packageVersion;
};

class QueryCachePackageVersionOperation final : public PackageVersionOperation {
 public:
  explicit QueryCachePackageVersionOperation(std::shared_ptr<PersistentManager> persistent)
      : _persistent(std::move(persistent)) {}

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
};

class QueryCachePackageHashOperation final : public RoutineOperation {
 public:
  QueryCachePackageHashOperation(std::shared_ptr<PersistentManager> persistent, std::string packageVersion)
      : _persistent(std::move(persistent)), _packageVersion(std::move(packageVersion)) {}

  const std::string& PackageHash() const { return _packageHash; }

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
  std::string _packageVersion;
  std::string _packageHash;
};

/// Loads a sandbox manifest that matches its hash file. If it cannot, both files are deleted.
class LoadCacheManifestOperation final : public ManifestOperation {
 public:
  LoadCacheManifestOperation(std::shared_ptr<PersistentManager> persistent, std::string packageVersion)
      : _persistent(std::move(persistent)), _packageVersion(std::move(packageVersion)) {}

 private:
  Routine<> Run() override;
  Routine<> VerifyAndLoad(std::string manifestPath);

  std::shared_ptr<PersistentManager> _persistent;
  std::string _packageVersion;
};

}  // namespace assets
