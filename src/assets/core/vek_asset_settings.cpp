#include "assets/core/vek_asset_settings.h"

#include <fmt/format.h>

#include "assets/core/file_utility.h"
#include "engine/content/resources.h"

namespace assets {
namespace {

std::string VersionedFileName(const std::string& packageName, const std::string& version, std::string_view extension) {
  VekAssetSettingsData::CheckPackageVersion(version);
  return fmt::format("{}_{}_{}{}", VekAssetSettingsData::Setting().ManifestFileName, packageName, version, extension);
}

}  // namespace

void VekAssetSettings::Read(const engine::Fields& fields) {
  fields.Read("ManifestFileName", ManifestFileName);
  fields.Read("DefaultVekFolderName", DefaultVekFolderName);
}

const VekAssetSettings& VekAssetSettingsData::Setting() {
  static const auto setting = LoadSettingData();
  return *setting;
}

std::string VekAssetSettingsData::GetPackageVersionFileName(const std::string& packageName) {
  return fmt::format("{}_{}.version", Setting().ManifestFileName, packageName);
}

std::string VekAssetSettingsData::GetPackageHashFileName(const std::string& packageName,
                                                         const std::string& packageVersion) {
  return VersionedFileName(packageName, packageVersion, ".hash");
}

std::string VekAssetSettingsData::GetManifestBinaryFileName(const std::string& packageName,
                                                            const std::string& packageVersion) {
  return VersionedFileName(packageName, packageVersion, ".bytes");
}

void VekAssetSettingsData::CheckPackageVersion(const std::string& packageVersion) {
  if (PathUtility::HasSeparatorOrNul(packageVersion)) {
    throw std::runtime_error("Package version must not hold a slash, a backslash or NUL !");
  }
}

std::shared_ptr<VekAssetSettings> VekAssetSettingsData::LoadSettingData() {
  auto setting = engine::Resources::Load<VekAssetSettings>("VekAssetSettings");
  return setting ? setting : std::make_shared<VekAssetSettings>();
}

}  // namespace assets
