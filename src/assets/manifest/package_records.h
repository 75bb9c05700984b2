#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

using Tags = std::vector<std::string>;

enum class EDefaultBuildPipeline { BuiltinBuildPipeline = 0, ScriptableBuildPipeline = 1, RawFileBuildPipeline = 2 };
std::string_view ToString(EDefaultBuildPipeline pipeline);

struct PackageAsset {
  /// True if it has at least one of them.
  bool HasTag(const Tags& tags) const;

  /// Empty if the asset has none.
  std::string Address;
  std::string AssetPath;
  std::string AssetGUID;
  Tags AssetTags;
  /// An index into the manifest's bundles. It is checked when it is used.
  std::int32_t BundleID = 0;
};

class PackageBundle {
 public:
  bool HasTag(const assets::Tags& tags) const;
  bool HasAnyTags() const { return !Tags.empty(); }

  /// The name of the file on the content server and among the built-in files.
  const std::string& FileName() const;
  /// Dot included. Throws for a bundle that has none.
  const std::string& FileExtension() const;
  bool HasFileExtension() const { return !_fileExtension.empty(); }
  const std::string& CacheGUID() const { return FileHash; }

  /// Works out the file name and the extension, once the fields are read.
  void DeriveFileName(int nameStyle);

  std::string BundleName;
  std::uint32_t EngineCRC = 0;
  std::string FileHash;
  std::string FileCRC;
  std::int64_t FileSize = 0;
  bool Encrypted = false;
  assets::Tags Tags;
  std::vector<std::int32_t> DependIDs;

  // From the manifest's header.
  std::string PackageName;
  std::string Buildpipeline;

 private:
  std::string _fileName;
  std::string _fileExtension;
};

class ManifestTools {
 public:
  static std::string GetRemoteBundleFileExtension(const std::string& bundleName);
  /// For ui/main.bundle with the hash 9f2c, styles 0 to 2 give 9f2c.bundle, ui/main.bundle and ui/main_9f2c.bundle.
  static std::string GetRemoteBundleFileName(int nameStyle, const std::string& bundleName,
                                             const std::string& fileExtension, const std::string& fileHash);
};

}  // namespace assets
