#pragma once

#include "assets/loading/debug_infos.h"

namespace assets {

struct DebugPackageData {
  std::string PackageName;
  std::vector<DebugProviderInfo> ProviderInfos;
};

/// A snapshot of everything that is loaded.
struct DebugReport {
  std::string ToJson() const;

  std::int64_t FrameCount = 0;
  std::vector<DebugPackageData> PackageDatas;
};

}  // namespace assets
