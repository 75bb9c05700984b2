#pragma once

#include <cstdint>
#include <string>

#include "engine/content/settings_object.h"

namespace assets {

/// The names of the asset system's folders and files.
class VekAssetSettings : public engine::SettingsObject {
 public:
  static constexpr std::uint32_t ManifestFileSign = 0x56454B;
  static constexpr std::string_view ManifestFileVersion = "2.0.0";
  static constexpr std::string_view CacheBundleDataFileName = "__data";
  static constexpr std::string_view CacheBundleInfoFileName = "__info";
  static constexpr std::string_view CacheFilesFolderName = "CacheFiles";
  static constexpr std::string_view ManifestFolderName = "ManifestFiles";
  static constexpr std::string_view AppFootPrintFileName = "ApplicationFootPrint.bytes";

  // For tools that build packages; nothing at run time reads these.
  static constexpr int ManifestFileMaxSize = 104857600;
  static constexpr std::string_view OutputFolderName = "OutputCache";
  static constexpr std::string_view ReportFileName = "BuildReport";

  std::string ManifestFileName = "PackageManifest";
  std::string DefaultVekFolderName = "vek";

 protected:
  void Read(const engine::Fields& fields) override;
};

class VekAssetSettingsData {
 public:
  /// The built-in resource "VekAssetSettings", or the defaults if there is none. It is loaded once.
  static const VekAssetSettings& Setting();

  static std::string GetPackageVersionFileName(const std::string& packageName);
  /// These two check the version first.
  static std::string GetPackageHashFileName(const std::string& packageName, const std::string& packageVersion);
  static std::string GetManifestBinaryFileName(const std::string& packageName, const std::string& packageVersion);

  /// A version comes from outside and becomes part of a path. Throws if it could lead out of its folder.
  static void CheckPackageVersion(const std::string& packageVersion);

 private:
  static std::shared_ptr<VekAssetSettings> LoadSettingData();
};

}  // namespace assets
