#pragma once

#include <string>

#include "assets/cache/persistent_manager.h"

namespace assets {

/// Remembers which build of the application last used a package's sandbox. File errors throw.
class AppFootPrint {
 public:
  explicit AppFootPrint(const PersistentManager& persistent) : _path(persistent.SandboxAppFootPrintFilePath()) {}

  /// A sandbox without a footprint gets this build's.
  void Load();
  bool IsDirty() const;
  /// Writes this build's footprint.
  void Coverage();

 private:
  std::string _path;
  std::string _footPrint;
};

}  // namespace assets
