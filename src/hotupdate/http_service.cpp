#include "hotupdate/http_service.h"

#include "sdk/bridge/hx_sdk.h"

namespace hotupdate {

void HttpService::Init(std::shared_ptr<const common::ChannelConfig> channelConfig) {
  _channelConfig = std::move(channelConfig);
  releaseUrl = _channelConfig->httpUrl;
  proHeadValue = sdk::HXSdk::RequireSDKConfig("hx_product");
  envHeadvalue = _channelConfig->DevelopmentBuild ? "False" : "True";
}

std::string HttpService::GetWhiteListUrl() {
  if (!_channelConfig) throw std::logic_error("HttpService has not been initialised");
  return _channelConfig->gameType == 1 ? "" : releaseUrl + whiteListUrl;
}

}  // namespace hotupdate
