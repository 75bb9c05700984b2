#pragma once

#include "engine/content/asset.h"

namespace engine {

/// The assets that ship inside the application, by name. One added later hides an earlier one. Main thread only.
class Resources {
 public:
  static void Add(const std::string& fileName, std::string bytes);
  /// Adds every file below a folder, if there is such a folder. The files are read when they are first asked for.
  static void AddFolder(const std::string& folder);

  /// Null if there is no such resource of that type. Throws, naming it, if it cannot be read or is malformed.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& name) {
    return std::static_pointer_cast<T>(Load(name, AssetType::Of<T>()));
  }
  static std::shared_ptr<Asset> Load(const std::string& name, AssetType type);

  /// As Load, but a missing resource throws too.
  template <class T>
  static std::shared_ptr<T> Require(const std::string& name) {
    auto asset = Load<T>(name);
    if (!asset) ThrowMissing(name);
    return asset;
  }

  /// Frees the loaded resources that nobody holds.
  static void UnloadUnused();

 private:
  [[noreturn]] static void ThrowMissing(const std::string& name);
};

}  // namespace engine
