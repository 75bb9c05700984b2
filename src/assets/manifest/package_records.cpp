#include "assets/manifest/package_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "assets/core/file_utility.h"
#include "assets/core/misuse.h"

namespace assets {
namespace {

bool ShareATag(const Tags& a, const Tags& b) { return std::ranges::find_first_of(a, b) != a.end(); }

const std::string& NotEmpty(const std::string& text) {
  if (text.empty()) ShouldNeverGetHere();
  return text;
}

}  // namespace

std::string_view ToString(EDefaultBuildPipeline pipeline) {
  static constexpr std::array kNames = {"BuiltinBuildPipeline", "ScriptableBuildPipeline", "RawFileBuildPipeline"};
  return kNames.at(static_cast<std::size_t>(pipeline));
}

bool PackageAsset::HasTag(const Tags& tags) const { return ShareATag(tags, AssetTags); }

bool PackageBundle::HasTag(const assets::Tags& tags) const { return ShareATag(tags, Tags); }
const std::string& PackageBundle::FileName() const { return NotEmpty(_fileName); }
const std::string& PackageBundle::FileExtension() const { return NotEmpty(_fileExtension); }

void PackageBundle::DeriveFileName(int nameStyle) {
  _fileExtension = ManifestTools::GetRemoteBundleFileExtension(BundleName);
  _fileName = ManifestTools::GetRemoteBundleFileName(nameStyle, BundleName, _fileExtension, FileHash);
}

std::string ManifestTools::GetRemoteBundleFileExtension(const std::string& bundleName) {
  return std::string(PathUtility::GetExtension(bundleName));
}

std::string ManifestTools::GetRemoteBundleFileName(int nameStyle, const std::string& bundleName,
                                                   const std::string& fileExtension, const std::string& fileHash) {
  switch (nameStyle) {
    case 0: return fileHash + fileExtension;
    case 1: return bundleName;
    case 2: {
      const std::size_t dot = bundleName.rfind('.');
      if (dot == std::string::npos) throw std::runtime_error("Bundle name has no extension : " + bundleName);
      return fmt::format("{}_{}{}", bundleName.substr(0, dot), fileHash, fileExtension);
    }
    default: throw std::runtime_error(fmt::format("Invalid name style : {}", nameStyle));
  }
}

}  // namespace assets
