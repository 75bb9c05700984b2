#include "assets/package/debug_report.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"

namespace assets {

using engine::Json;

static void to_json(Json& json, const DebugBundleInfo& info) {
  json = {{"BundleName", info.BundleName}, {"RefCount", info.RefCount}, {"Status", info.Status}};
}

static void to_json(Json& json, const DebugProviderInfo& info) {
  json = {{"AssetPath", info.AssetPath},
          {"SpawnScene", info.SpawnScene},
          {"SpawnTime", info.SpawnTime},
          {"LoadingTime", info.LoadingTime},
          {"RefCount", info.RefCount},
          {"Status", info.Status},
          {"DependBundleInfos", info.DependBundleInfos}};
}

static void to_json(Json& json, const DebugPackageData& data) {
  json = {{"PackageName", data.PackageName}, {"ProviderInfos", data.ProviderInfos}};
}

std::string DebugReport::ToJson() const {
  return engine::CompactJson({{"FrameCount", FrameCount}, {"PackageDatas", PackageDatas}});
}

}  // namespace assets
