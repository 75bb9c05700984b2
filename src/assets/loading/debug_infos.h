#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct DebugBundleInfo {
  std::string BundleName;
  int RefCount = 0;
  std::string Status;
};

struct DebugProviderInfo {
  std::string AssetPath;
  /// These three are part of the report's format, but nothing records them.
  std::string SpawnScene;
  std::string SpawnTime;
  std::int64_t LoadingTime = 0;
  int RefCount = 0;
  std::string Status;
  /// The asset's own bundle comes first.
  std::vector<DebugBundleInfo> DependBundleInfos;
};

}  // namespace assets
