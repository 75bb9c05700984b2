#include "hotupdate/version_comparison.h"

#include "engine/application/preferences.h"
#include "hotupdate/version.h"

namespace hotupdate {

using engine::Preferences;
using enum VersionCheckResult;

std::optional<std::string> VersionComparison::ActiveVersionOf(const assets::ResourcePackage& package) {
  if (!package.HasActiveManifest()) return std::nullopt;
  return package.GetPackageVersion();
}

VersionComparison::Verdict VersionComparison::Decide() const {
  const Version local = Version::OfApplication(localVersion);
  const Version remote = Version::Parse(remoteVersion).value();
  if (!remote.IsSameBuildAs(local)) return {UpdateMain, ""};
  if (remote.HasLowerPatchThan(local)) return {activeVersion ? UpdateUnnecessary : HotUpdate, localVersion};

  std::string cacheVersion = Preferences::GetString(saveKey);
  auto cached = Version::Parse(cacheVersion);
  if (!cached || !cached->IsSameBuildAs(local)) {
    cached = local;
    cacheVersion = localVersion;
    Preferences::SetString(saveKey, localVersion);
  }
  // A manifest whose version is written in some other way has nothing to say against the preference.
  const bool manifestAgrees = activeVersion && (*activeVersion == remoteVersion || !Version::Parse(*activeVersion));
  return {cached->patchPart == remote.patchPart && manifestAgrees ? UpdateUnnecessary : HotUpdate, cacheVersion};
}

}  // namespace hotupdate
