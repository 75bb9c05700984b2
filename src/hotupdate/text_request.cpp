#include "hotupdate/text_request.h"

#include <fmt/format.h>

#include "hotupdate/version.h"

namespace hotupdate {
namespace {

using engine::HttpResponse;
using engine::HttpState;

constexpr double TimeOut = 10;

TextReply Failure(HttpState state, std::string_view reason) {
  return {false, fmt::format("{}-->{}", ToString(state), reason)};
}

TextReply Judge(const HttpResponse& response, TextFormat format) {
  if (response.state != HttpState::Finished) return Failure(response.state, response.error);
  if (!engine::IsSuccessStatus(response.status))
    return Failure(HttpState::Error, fmt::format("HTTP {}", response.status));
  if (!format.matches(response.body)) {
    return Failure(HttpState::Error, fmt::format("The reply is not {}", format.description));
  }
  return {true, response.body};
}

}  // namespace

const TextFormat kVersionInfoFormat = {[](const std::string& body) { return Version::Parse(body).has_value(); },
                                       "a version of three numbers"};

std::unique_ptr<engine::HttpRequest> RequestText(std::string url, TextFormat format,
                                                 std::function<void(const TextReply&)> onReply) {
  auto complete = [format, onReply = std::move(onReply)](const HttpResponse& response) {
    if (response.state != HttpState::Aborted) onReply(Judge(response, format));
  };
  return std::make_unique<engine::HttpRequest>(std::move(url), engine::HttpRequest::Timeouts{TimeOut, TimeOut},
                                               std::move(complete));
}

}  // namespace hotupdate
