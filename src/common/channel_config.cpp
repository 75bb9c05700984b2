#include "common/channel_config.h"

#include "engine/content/resources.h"
#include "engine/core/fields.h"

namespace common {

std::shared_ptr<const ChannelConfig> ChannelConfig::Load() {
  const std::string name = "ChannelConfig";
  const auto fields = engine::Fields::Parse(engine::Resources::Require<engine::TextAsset>(name)->Bytes(), name);
  auto config = std::make_shared<ChannelConfig>();
  fields.Read("channelId", config->channelId);
  fields.Read("platform", config->platform);
  fields.Read("channel", config->channel);
  fields.Read("versionCode", config->versionCode);
  fields.Read("defaultUrl", config->defaultUrl);
  fields.Read("fallbackUrl", config->fallbackUrl);
  fields.Read("httpUrl", config->httpUrl);
  fields.Read("useSdk", config->useSdk);
  fields.Read("openGM", config->openGM);
  fields.Read("openLog", config->openLog);
  fields.Read("DevelopmentBuild", config->DevelopmentBuild);
  fields.Read("gameType", config->gameType);
  return config;
}

}  // namespace common
