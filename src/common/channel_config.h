#pragma once

#include <memory>
#include <string>

namespace common {

/// Where one build of the application belongs: its channel, its version and its servers. It is read once and then
/// shared, unchanged.
struct ChannelConfig {
  /// Reads the built-in resource "ChannelConfig". Throws, naming it, if it is missing or malformed.
  static std::shared_ptr<const ChannelConfig> Load();

  /// The application type in analytics.
  int channelId = 0;
  /// The content server's folder for version files. Packages lie under the folder of the platform that really runs.
  std::string platform;
  std::string channel;
  /// The application's own version: major.minor.patch.
  std::string versionCode;
  /// The content server, without a trailing slash.
  std::string defaultUrl;
  /// For the game logic; the launcher does not use it.
  std::string fallbackUrl;
  /// The platform HTTP service.
  std::string httpUrl;
  bool useSdk = false;
  /// For the game logic; the launcher does not use it.
  bool openGM = false;
  bool openLog = false;
  bool DevelopmentBuild = false;
  /// 1: there is no white-list address. 2: the standalone updater also asks for the publish state.
  int gameType = 0;
};

}  // namespace common
