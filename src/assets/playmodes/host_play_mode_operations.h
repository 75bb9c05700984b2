#pragma once

#include "assets/playmodes/play_mode_base.h"

namespace assets {

/// Activates a manifest without touching the network: the one last saved in the sandbox if that is whole and from this
/// build of the application, else the built-in one. With neither it succeeds all the same. Then it scans the cache.
class HostPlayModeInitializationOperation final : public PlayModeInitializationOperation {
 public:
  using PlayModeInitializationOperation::PlayModeInitializationOperation;

 private:
  Routine<> Run() override;
  void CheckAppFootPrint() const;
  Routine<> TryLoadCacheManifest();
  Routine<> TryLoadBuildinManifest();
};

class HostPlayModeUpdatePackageVersionOperation final : public PlayModeOperation<UpdatePackageVersionOperation> {
 public:
  HostPlayModeUpdatePackageVersionOperation(std::shared_ptr<PlayModeBase> impl, bool appendTimeTicks, int timeout)
      : PlayModeOperation(std::move(impl)), _appendTimeTicks(appendTimeTicks), _timeout(timeout) {}

 private:
  Routine<> Run() override;

  bool _appendTimeTicks;
  int _timeout;
};

/// Gets the manifest of a version into the sandbox and into memory: from there if it is whole, else from the server.
class HostPlayModePreDownloadContentOperation final : public PlayModeOperation<PreDownloadContentOperation> {
 public:
  HostPlayModePreDownloadContentOperation(std::shared_ptr<PlayModeBase> impl, std::string packageVersion, int timeout)
      : PlayModeOperation(std::move(impl)), _packageVersion(std::move(packageVersion)), _timeout(timeout) {}

 private:
  friend class HostPlayModeUpdatePackageManifestOperation;
  Routine<> Run() override;

  std::string _packageVersion;
  int _timeout;
  std::shared_ptr<const PackageManifest> _manifest;
};

/// A pre-download whose manifest is then activated.
class HostPlayModeUpdatePackageManifestOperation final : public PlayModeOperation<UpdatePackageManifestOperation> {
 public:
  HostPlayModeUpdatePackageManifestOperation(std::shared_ptr<PlayModeBase> impl, std::string packageVersion,
                                             bool autoSaveVersion, int timeout)
      : PlayModeOperation(std::move(impl)),
        _packageVersion(std::move(packageVersion)),
        _autoSaveVersion(autoSaveVersion),
        _timeout(timeout) {}

  void SavePackageVersion() override;

 private:
  Routine<> Run() override;

  std::string _packageVersion;
  bool _autoSaveVersion;
  int _timeout;
};

}  // namespace assets
