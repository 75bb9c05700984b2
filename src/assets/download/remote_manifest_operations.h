#pragma once

#include "assets/cache/cache_manifest_operations.h"
#include "assets/download/remote_files.h"

// Operations on the version, hash and manifest files of the content server. None of them retries.

namespace assets {

class QueryRemotePackageVersionOperation final : public PackageVersionOperation {
 public:
  /// `appendTimeTicks` makes each request's address unique, so that no cache on the way answers it.
  QueryRemotePackageVersionOperation(std::shared_ptr<IRemoteServices> remoteServices, std::string packageName,
                                     bool appendTimeTicks, int timeout);

 private:
  Routine<> Run() override;

  RemoteFiles _server;
  bool _appendTimeTicks;
};

class QueryRemotePackageHashOperation final : public RoutineOperation {
 public:
  QueryRemotePackageHashOperation(std::shared_ptr<IRemoteServices> remoteServices, std::string packageName,
                                  std::string packageVersion, int timeout);

  const std::string& PackageHash() const { return _packageHash; }

 private:
  Routine<> Run() override;

  RemoteFiles _server;
  std::string _packageVersion;
  std::string _packageHash;
};

/// Saves a version's hash file and manifest into the sandbox. They are checked when they are loaded.
class DownloadManifestOperation final : public RoutineOperation {
 public:
  DownloadManifestOperation(std::shared_ptr<PersistentManager> persistent,
                            std::shared_ptr<IRemoteServices> remoteServices, std::string packageVersion, int timeout);

 private:
  Routine<> Run() override;

  std::shared_ptr<PersistentManager> _persistent;
  RemoteFiles _server;
  std::string _packageVersion;
};

/// Loads a manifest that matches its hash file, and writes nothing to disk.
class LoadRemoteManifestOperation final : public ManifestOperation {
 public:
  LoadRemoteManifestOperation(std::shared_ptr<IRemoteServices> remoteServices, std::string packageName,
                              std::string packageVersion, int timeout);

 private:
  Routine<> Run() override;

  RemoteFiles _server;
  std::string _packageVersion;
};

}  // namespace assets
