/*
 * Carries out the server-backed mode's startup, version query, manifest fetch and manifest switch
 * as coroutines that work on the shared play mode. A step that may fail is checked with
 * HasSucceeded, while one that must not is wrapped in Require. Startup activates a manifest if it
 * can find one; an update runs the pre-download operation, takes the manifest from it and makes
 * that active.
 */
#include "assets/playmodes/host_play_mode_operations.h"

#include "assets/cache/app_foot_print.h"
#include "assets/cache/package_caching_operation.h"
#include "assets/download/buildin_manifest_operations.h"
#include "assets/download/remote_manifest_operations.h"

namespace assets {
namespace {

void FlushManifestVersionFile(const PlayModeBase& mode, const std::shared_ptr<const PackageManifest>& manifest) {
  if (manifest) mode.Persistent()->SaveSandboxPackageVersionFile(manifest->PackageVersion);
}

}  // namespace

Routine<> HostPlayModeInitializationOperation::Run() {
  // The foot print check has to precede the cache load, which could otherwise activate a manifest
  // from the folder that the check deletes.
  CheckAppFootPrint();
  co_await TryLoadCacheManifest();
  const bool isFound = _impl->ManifestValid();
  if (!isFound) co_await TryLoadBuildinManifest();
  co_await Start<PackageCachingOperation>(_impl->Persistent(), _impl->Cache());
}

void HostPlayModeInitializationOperation::CheckAppFootPrint() const {
  AppFootPrint footPrint(*_impl->Persistent());
  footPrint.Load();
  if (!footPrint.IsDirty()) return;
  _impl->Persistent()->DeleteSandboxManifestFilesFolder();
  footPrint.Coverage();
}

// A failed query or load is no error here: Activate is not called, and with nothing active Run
// turns to the built-in manifest.
Routine<> HostPlayModeInitializationOperation::TryLoadCacheManifest() {
  const auto query = co_await Start<QueryCachePackageVersionOperation>(_impl->Persistent());
  if (!query->HasSucceeded()) co_return;
  const auto load = co_await Start<LoadCacheManifestOperation>(_impl->Persistent(), query->PackageVersion());
  if (load->HasSucceeded()) Activate(*load);
}

Routine<> HostPlayModeInitializationOperation::TryLoadBuildinManifest() {
  const auto query = co_await Start<QueryBuildinPackageVersionOperation>(_impl->Persistent());
  // No built-in version just ends the search and leaves the package version empty. Once a version
  // is found, a failed unpack or load fails the whole initialization.
  if (!query->HasSucceeded()) co_return;
  co_await Require(Start<UnpackBuildinManifestOperation>(_impl->Persistent(), query->PackageVersion()));
  const auto load = co_await Require(Start<LoadBuildinManifestOperation>(_impl->Persistent(), query->PackageVersion()));
  FlushManifestVersionFile(*_impl, load->Manifest());
  Activate(*load);
}

Routine<> HostPlayModeUpdatePackageVersionOperation::Run() {
  const auto query = co_await Require(
      Start<QueryRemotePackageVersionOperation>(_impl->RemoteServices(), PackageName(), _appendTimeTicks, _timeout));
  _packageVersion = query->PackageVersion();
}

Routine<> HostPlayModePreDownloadContentOperation::Run() {
  if (_impl->IsActiveVersion(_packageVersion)) {
    _manifest = _impl->ActiveManifest();
    co_return;
  }
  const auto& persistent = _impl->Persistent();
  // This first load may fail, the one after the download may not. That second load reads what the
  // download stored, so both paths take the manifest from the sandbox.
  auto load = co_await Start<LoadCacheManifestOperation>(persistent, _packageVersion);
  if (!load->HasSucceeded()) {
    co_await Require(Start<DownloadManifestOperation>(persistent, _impl->RemoteServices(), _packageVersion, _timeout));
    load = co_await Require(Start<LoadCacheManifestOperation>(persistent, _packageVersion));
  }
  _manifest = load->Manifest();
}

void HostPlayModeUpdatePackageManifestOperation::SavePackageVersion() {
  FlushManifestVersionFile(*_impl, _impl->ActiveManifest());
}

Routine<> HostPlayModeUpdatePackageManifestOperation::Run() {
  CheckParams(_packageVersion);
  // An active version returns before the save below, so _autoSaveVersion has no effect then and
  // SavePackageVersion() is the way to store it.
  if (_impl->IsActiveVersion(_packageVersion)) co_return;
  const auto fetch = co_await Require(Start<HostPlayModePreDownloadContentOperation>(_impl, _packageVersion, _timeout));
  // Saved first: were the version active though the saving failed, a second try would find nothing left to do.
  if (_autoSaveVersion) FlushManifestVersionFile(*_impl, fetch->_manifest);
  _impl->SetActiveManifest(fetch->_manifest);
}

}  // namespace assets
