#pragma once

#include "assets/services/service_interfaces.h"
#include "common/channel_config.h"

// The layout of the content server. Addresses are plain concatenations; nothing is escaped or normalised.

namespace hotupdate {

/// <defaultUrl>/<android|ios|webgl>/<channel>/<version>, by the platform that really runs.
std::string PackageFolderUrl(const common::ChannelConfig& config, const std::string& version);

/// <defaultUrl>/<platform>/<channel>/<version>/VersionInfo.json, or WhiteVersionInfo.json on a white-listed device.
std::string VersionInfoUrl(const common::ChannelConfig& config, const std::string& version);

std::string PublishInfoUrl(const common::ChannelConfig& config);
std::string DecryptionInfoUrl(const common::ChannelConfig& config);

class RemoteServices final : public assets::IRemoteServices {
 public:
  RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
      : _defaultHostServer(std::move(defaultHostServer)), _fallbackHostServer(std::move(fallbackHostServer)) {}

  std::string GetRemoteMainURL(const std::string& fileName) override { return _defaultHostServer + "/" + fileName; }
  std::string GetRemoteFallbackURL(const std::string& fileName) override {
    return _fallbackHostServer + "/" + fileName;
  }

 private:
  std::string _defaultHostServer;
  std::string _fallbackHostServer;
};

}  // namespace hotupdate
