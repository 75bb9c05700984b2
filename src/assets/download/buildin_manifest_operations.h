#pragma once

#include "assets/cache/cache_manifest_operations.h"

// Operations on the version, hash and manifest files that ship with the application. None of them has a time-out.

namespace assets {

class QueryBuildinPackageVersionOperation final : public PackageVersionOperation {
 public:
  explicit QueryBuildinPackageVersionOperation(std::shared_ptr<PersistentManager> persistent)
      : _persistent(std::move(persistent)) {}

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
};

/// Copies the hash file and the manifest into the sandbox.
class UnpackBuildinManifestOperation final : public RoutineOperation {
 public:
  UnpackBuildinManifestOperation(std::shared_ptr<PersistentManager> persistent, std::string packageVersion)
      : _persistent(std::move(persistent)), _packageVersion(std::move(packageVersion)) {}

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
  std::string _packageVersion;
};

/// The built-in manifest is trusted: it is not checked against its hash.
class LoadBuildinManifestOperation final : public ManifestOperation {
 public:
  LoadBuildinManifestOperation(std::shared_ptr<PersistentManager> persistent, std::string packageVersion)
      : _persistent(std::move(persistent)), _packageVersion(std::move(packageVersion)) {}

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
  std::string _packageVersion;
};

}  // namespace assets
