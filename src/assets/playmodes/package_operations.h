#pragma once

#include "assets/cache/cache_manifest_operations.h"

// What a package's lifecycle operations look like to their callers. Each play mode has its own of each.

namespace assets {

/// Its version is that of the manifest it activated, and empty if it found none.
class InitializationOperation : public PackageVersionOperation {};

/// Its version is the server's.
class UpdatePackageVersionOperation : public PackageVersionOperation {};

class UpdatePackageManifestOperation : public RoutineOperation {
 public:
  /// Makes the active version the one that the next start begins with, in the modes that keep one.
  /// Throws on a file error.
  virtual void SavePackageVersion() {}

 protected:
  static void CheckParams(const std::string& packageVersion) {
    if (packageVersion.empty()) throw OperationError("Package version is null or empty.");
  }
};

/// Fetches a version's manifest ahead of time, without activating it.
class PreDownloadContentOperation : public RoutineOperation {};

/// An operation that a mode has no work for. It has succeeded as soon as it is started.
template <class Operation>
class ImmediateOperation final : public Operation {
  void InternalOnStart() override { this->Succeed(); }
  Routine<> Run() override { co_return; }
};

}  // namespace assets
