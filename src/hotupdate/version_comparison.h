#pragma once

#include <optional>
#include <string>

#include "assets/package/resource_package.h"

namespace hotupdate {

enum class VersionCheckResult {
  CheckFailed = 0,        ///< comes with a description of the failure
  CheckSuccess = 1,       ///< the server's version has arrived, and has not been compared yet
  UpdateUnnecessary = 2,  ///< comes with the version that counts as installed
  UpdateMain = 3,         ///< a new application is required; comes with the server's version
  HotUpdate = 4,          ///< there are resources to download; comes with the server's version
};

/// Decides what an update has to do, from the versions of the application, the server and the installed resources.
struct VersionComparison {
  struct Verdict {
    VersionCheckResult result;
    /// The version that counts as installed; empty with UpdateMain.
    std::string cacheVersion;
  };

  /// None if the package has no active manifest.
  static std::optional<std::string> ActiveVersionOf(const assets::ResourcePackage& package);

  /// Any difference from the server's patch means a download, also downwards: that is how a release is rolled back.
  /// A stored version that does not belong to this application is reset. Throws if one of the first two is no version.
  Verdict Decide() const;

  std::string localVersion;
  std::string remoteVersion;
  /// The preference that holds the installed version.
  std::string saveKey;
  /// The preference can be wrong about what is installed; the manifest cannot.
  std::optional<std::string> activeVersion;
};

}  // namespace hotupdate
