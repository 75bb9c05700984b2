#pragma once

#include <vector>

#include "assets/services/service_interfaces.h"
#include "engine/content/settings_object.h"

namespace assets {

/// The list of the bundle files that ship inside the application: the built-in resource of the same name.
class BuildinFileManifest : public engine::SettingsObject {
 public:
  struct Element {
    std::string PackageName;
    std::string FileName;
    std::string FileCRC32;
  };

  std::vector<Element> BuildinFiles;

 protected:
  void Read(const engine::Fields& fields) override;
};

/// The index of that list. It is built once, on the first query; a list that is malformed or names a file twice throws
/// out of that query and leaves the index as far as it got.
class StreamingAssetsHelper {
 public:
  static void Init();
  static bool FileExists(const std::string& packageName, const std::string& fileName, const std::string& fileCRC32);
};

class GameQueryServices final : public IBuildinQueryServices {
 public:
  /// Whether a listed file must also have the right CRC to count as built in.
  static inline bool CompareFileCRC = false;

  bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) override {
    return StreamingAssetsHelper::FileExists(packageName, fileName, fileCRC);
  }
};

}  // namespace assets
