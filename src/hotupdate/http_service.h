#pragma once

#include <memory>
#include <string>

#include "common/channel_config.h"

namespace hotupdate {

/// The addresses of the platform HTTP service. The launcher itself uses only the white list's.
class HttpService {
 public:
  /// Throws, naming the resource, if "ChannelSDKConfig" is missing, is malformed or has no "hx_product".
  static void Init(std::shared_ptr<const common::ChannelConfig> channelConfig);
  /// Empty for the game type 1. Its placeholders are for the host SDK to fill in.
  static std::string GetWhiteListUrl();

  static inline std::string devUrl = "http://platform.dev.invalid/zel/platform/http";
  static inline std::string releaseUrl;
  static inline std::string whiteListUrl = "/op/check-whitelist?deviceId=%s&account=%s";
  static inline std::string historyServerUrl = "/history/pull?account={0}";
  static inline std::string announcementUrl = "/announcement/pull?language={0}";
  static inline std::string feedbackUrl = "/common/feedback";

 private:
  static inline std::shared_ptr<const common::ChannelConfig> _channelConfig;

  // The headers that the service expects. The launcher itself sends none of them.
  static constexpr const char* proHeadKey = "productId";
  static inline std::string proHeadValue;
  static constexpr const char* timeHeadKey = "time";
  static constexpr const char* envHeadKey = "release";
  static inline std::string envHeadvalue;
  static constexpr const char* postHeadKey = "Content-Type";
  static constexpr const char* postHeadvalue = "application/json";
};

}  // namespace hotupdate
