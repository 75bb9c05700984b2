/*
 * Keeps the build id both in a file and in memory, so a sandbox marked by another build counts as
 * dirty until Coverage rewrites the two.
 */
#include "assets/cache/app_foot_print.h"

#include "assets/core/file_utility.h"
#include "engine/application/application.h"

namespace assets {

void AppFootPrint::Load() {
  if (FileUtility::Exists(_path)) {
    _footPrint = FileUtility::ReadAllText(_path);
  } else {
    Coverage();
  }
}

bool AppFootPrint::IsDirty() const { return _footPrint != engine::Application::Current().buildId; }

void AppFootPrint::Coverage() {
  _footPrint = engine::Application::Current().buildId;
  FileUtility::WriteAllText(_path, _footPrint);
}

}  // namespace assets
