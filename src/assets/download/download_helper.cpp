#include "assets/download/download_helper.h"

#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"

namespace assets {

std::unique_ptr<engine::WebRequest> DownloadHelper::NewRequest(const std::string& requestURL) {
  const DownloadRequestDelegate factory = RequestDelegate;
  auto request = factory ? factory(requestURL) : std::make_unique<engine::WebRequest>(requestURL);
  if (!request) throw std::runtime_error("The request delegate made no request !");
  return request;
}

StallWatch::StallWatch(double timeoutSeconds)
    : _timeout(timeoutSeconds), _latestDownloadRealtime(engine::Clock::RealTime()) {}

bool StallWatch::HasStalled(std::uint64_t downloadedBytes) {
  const double now = engine::Clock::RealTime();
  if (std::exchange(_latestDownloadBytes, downloadedBytes) != downloadedBytes) _latestDownloadRealtime = now;
  return now - _latestDownloadRealtime > _timeout;
}

}  // namespace assets
