#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/web/web_request.h"

namespace assets {

/// Makes a request that has not been sent and has no file target: the place to add headers or to rewrite addresses.
using DownloadRequestDelegate = std::function<std::unique_ptr<engine::WebRequest>(const std::string& url)>;

class DownloadHelper {
 public:
  /// A resumable download that fails with one of these statuses starts from zero the next time.
  static inline std::vector<std::int64_t> ClearFileResponseCodes;
  static inline DownloadRequestDelegate RequestDelegate;

  /// Every web request of the asset system comes from here.
  static std::unique_ptr<engine::WebRequest> NewRequest(const std::string& requestURL);
};

/// A time-out that counts only the time without new bytes, so that a slow transfer is never cut off.
class StallWatch {
 public:
  explicit StallWatch(double timeoutSeconds);
  bool HasStalled(std::uint64_t downloadedBytes);

 private:
  double _timeout;
  std::uint64_t _latestDownloadBytes = 0;
  double _latestDownloadRealtime;
};

}  // namespace assets
