#include "engine/web/http_request.h"

#include <array>

#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/web/network.h"

namespace engine {
namespace {

/// The response, once there is one.
std::optional<HttpResponse> Examine(const Transfer& transfer, HttpRequest::Timeouts timeouts, double elapsed) {
  if (const Transfer::Outcome* outcome = transfer.GetOutcome()) {
    const HttpState state = outcome->error.empty() ? HttpState::Finished : HttpState::Error;
    return HttpResponse{state, transfer.Status(), outcome->body, outcome->error};
  }
  if (!transfer.IsConnected() && elapsed >= timeouts.connect) return HttpResponse{HttpState::ConnectionTimedOut};
  if (elapsed >= timeouts.request) return HttpResponse{HttpState::TimedOut};
  return std::nullopt;
}

}  // namespace

std::string_view ToString(HttpState state) {
  static constexpr std::array kNames = {"Finished", "Error", "Aborted", "ConnectionTimedOut", "TimedOut"};
  return kNames.at(static_cast<std::size_t>(state));
}

HttpRequest::HttpRequest(std::string url, Timeouts timeouts, Completion completion)
    : _transfer(std::make_shared<Transfer>(Transfer::Order{std::move(url)})) {
  Network::Current().Start(_transfer);
  MainThread::Poll([transfer = _transfer, isAborted = _isAborted, timeouts, sentAt = Clock::RealTime(),
                    completion = std::move(completion)] {
    const auto response =
        *isAborted ? HttpResponse{HttpState::Aborted} : Examine(*transfer, timeouts, Clock::RealTime() - sentAt);
    if (!response) return false;
    Network::Current().Abort(*transfer);
    completion(*response);
    return true;
  });
}

HttpRequest::~HttpRequest() {
  *_isAborted = true;
  Network::Current().Abort(*_transfer);
}

}  // namespace engine
