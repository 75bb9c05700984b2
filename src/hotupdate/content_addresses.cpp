/*
 * Builds the content server's addresses by joining parts of the channel configuration. The package
 * folder follows the platform that runs, while the info files follow the platform named in the
 * configuration, so the two can differ.
 */
#include "hotupdate/content_addresses.h"

#include <fmt/format.h>

#include "engine/application/device.h"
#include "sdk/bridge/hx_sdk.h"

namespace hotupdate {
namespace {

using common::ChannelConfig;

// The slashes on both sides belong to the result, as the caller adds none. Any platform not listed
// uses the Android folder.
const char* RunningPlatformFolder() {
  switch (engine::Device::Current().platform) {
    case engine::Platform::IPhone: return "/ios/";
    case engine::Platform::Web: return "/webgl/";
    default: return "/android/";
  }
}

std::string InfoFolderUrl(const ChannelConfig& config, const std::string& version) {
  return fmt::format("{}/{}/{}/{}", config.defaultUrl, config.platform, config.channel, version);
}

}  // namespace

std::string PackageFolderUrl(const ChannelConfig& config, const std::string& version) {
  return config.defaultUrl + RunningPlatformFolder() + config.channel + "/" + version;
}

std::string VersionInfoUrl(const ChannelConfig& config, const std::string& version) {
  return InfoFolderUrl(config, version) + (sdk::HXSdk::isWhite ? "/WhiteVersionInfo.json" : "/VersionInfo.json");
}

std::string PublishInfoUrl(const ChannelConfig& config) {
  return InfoFolderUrl(config, config.versionCode) + "/PublishInfo.json";
}

std::string DecryptionInfoUrl(const ChannelConfig& config) { return config.defaultUrl + "/DecryptionInfo.json"; }

}  // namespace hotupdate
