/*
 * Reads a package's version, hash and manifest files from the content server, in coroutines that
 * await the requests of a RemoteFiles member. A failed request throws out of Run, so the steps
 * after it are skipped. The version must be known before the other files can be asked for, because
 * their names are built from it. Each operation passes its own event name, so its failures do not
 * change the address that the other kinds use.
 */
#include "assets/download/remote_manifest_operations.h"

#include <fmt/format.h>

#include <chrono>

#include "assets/core/hash_utility.h"
#include "assets/core/vek_asset_settings.h"

namespace assets {
namespace {

using Names = VekAssetSettingsData;

/// Tenths of a microsecond since the year 1 began.
std::int64_t UtcTicks() {
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // The cast to ticks must come before the subtraction. The span since year 1 is about 6.4e17
  // ticks, which fits in 64 bits, but in nanoseconds, the unit of some system clocks, it would be
  // about 6.4e19 and overflow.
  return (time_point_cast<Ticks>(system_clock::now()) - sys_days(year(1) / January / 1)).count();
}

}  // namespace

QueryRemotePackageVersionOperation::QueryRemotePackageVersionOperation(std::shared_ptr<IRemoteServices> remoteServices,
                                                                       std::string packageName, bool appendTimeTicks,
                                                                       int timeout)
    : _server(std::move(remoteServices), std::move(packageName), "QueryRemotePackageVersionOperation", timeout),
      _appendTimeTicks(appendTimeTicks) {}

Routine<> QueryRemotePackageVersionOperation::Run() {
  std::string url = _server.UrlOf(Names::GetPackageVersionFileName(PackageName()));
  if (_appendTimeTicks) url = fmt::format("{}?{}", url, UtcTicks());
  const auto file = co_await _server.Fetch(url, [this](float progress) { SetProgress(progress); });
  AcceptVersion(file->GetText(), "Remote package version is empty : " + file->URL());
}

QueryRemotePackageHashOperation::QueryRemotePackageHashOperation(std::shared_ptr<IRemoteServices> remoteServices,
                                                                 std::string packageName, std::string packageVersion,
                                                                 int timeout)
    : _server(std::move(remoteServices), std::move(packageName), "QueryRemotePackageHashOperation", timeout),
      _packageVersion(std::move(packageVersion)) {}

Routine<> QueryRemotePackageHashOperation::Run() {
  const std::string url = _server.UrlOf(Names::GetPackageHashFileName(PackageName(), _packageVersion));
  const auto file = co_await _server.Fetch(url, [this](float progress) { SetProgress(progress); });
  _packageHash = file->GetText();
  // An empty body is an error even though the request succeeded. This throw comes after the
  // request was completed, so it does not raise the failure count, and the next query does not
  // change address because of it.
  if (_packageHash.empty()) throw OperationError("Remote package hash is empty : " + file->URL());
}

// _persistent must stay declared before _server: the initializer of _server reads the package name
// through the member, as the parameter has been moved from by then.
DownloadManifestOperation::DownloadManifestOperation(std::shared_ptr<PersistentManager> persistent,
                                                     std::shared_ptr<IRemoteServices> remoteServices,
                                                     std::string packageVersion, int timeout)
    : _persistent(std::move(persistent)),
      _server(std::move(remoteServices), _persistent->PackageName(), "DownloadManifestOperation", timeout),
      _packageVersion(std::move(packageVersion)) {}

Routine<> DownloadManifestOperation::Run() {
  // The manifest is requested only once the hash file has arrived. If the second download fails,
  // nothing here removes the hash file that the first one saved.
  co_await _server.Download(Names::GetPackageHashFileName(PackageName(), _packageVersion),
                            _persistent->GetSandboxPackageHashFilePath(_packageVersion));
  co_await _server.Download(Names::GetManifestBinaryFileName(PackageName(), _packageVersion),
                            _persistent->GetSandboxPackageManifestFilePath(_packageVersion));
}

LoadRemoteManifestOperation::LoadRemoteManifestOperation(std::shared_ptr<IRemoteServices> remoteServices,
                                                         std::string packageName, std::string packageVersion,
                                                         int timeout)
    : _server(std::move(remoteServices), std::move(packageName), "LoadRemoteManifestOperation", timeout),
      _packageVersion(std::move(packageVersion)) {}

Routine<> LoadRemoteManifestOperation::Run() {
  // The hash query has a RemoteFiles of its own, so the two files can come from different
  // addresses: after one failed hash query the hash comes from the fallback, while the manifest
  // may still come from the main one.
  const auto query = co_await Require(
      Start<QueryRemotePackageHashOperation>(_server.Services(), PackageName(), _packageVersion, _server.Timeout()));
  const std::string url = _server.UrlOf(Names::GetManifestBinaryFileName(PackageName(), _packageVersion));
  const auto file = co_await _server.Fetch(url);
  std::string bytes = file->GetData();
  // The strings are compared exactly, letter case included. The check precedes the move into
  // Deserialize, so bytes that do not match are not parsed.
  if (HashUtility::BytesMD5(bytes) != query->PackageHash()) {
    throw OperationError("Failed to verify remote manifest file hash !");
  }
  co_await Deserialize(std::move(bytes));
}

}  // namespace assets
