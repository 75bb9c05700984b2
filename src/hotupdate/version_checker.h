#pragma once

#include "hotupdate/text_request.h"
#include "hotupdate/version_comparison.h"

namespace hotupdate {

/// Fetches the version that the server publishes for one package, and compares it on request. It does not retry.
class VersionChecker {
 public:
  /// The preference that holds a package's installed version.
  static std::string SaveKeyOf(const std::string& packageName) { return packageName + "_versionCode"; }

  /// Sends the request. CheckSuccess or CheckFailed is reported in a later frame, if the checker still exists.
  VersionChecker(const std::string& packageName, std::string url, std::string localVersion);
  VersionChecker(const VersionChecker&) = delete;
  VersionChecker& operator=(const VersionChecker&) = delete;

  void RequestVersion();
  /// After CheckSuccess: reports the comparison's result before it returns. `activeVersion` is that of the package's
  /// active manifest, if it has one.
  void CheckUpdate(std::optional<std::string> activeVersion);
  /// The installed version, as the comparison settled it.
  const std::string& cacheVersion() const { return _cacheVersion; }

  std::function<void(VersionCheckResult result, const std::string& info)> CheckUpdateResult;

 private:
  void OnReply(const TextReply& reply);

  std::string _url;
  VersionComparison _comparison;
  std::string _cacheVersion;
  std::unique_ptr<engine::HttpRequest> _request;
};

}  // namespace hotupdate
