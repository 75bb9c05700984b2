#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/web/http_request.h"

namespace hotupdate {

/// A small file of the content server, and what it has to look like.
struct TextFormat {
  bool (*matches)(const std::string& body);
  /// Completes "The reply is not ...".
  const char* description;
};

extern const TextFormat kVersionInfoFormat;

struct TextReply {
  bool succeeded = false;
  /// The body; or the description of the failure, "<state>--><reason>", which never holds any of the body.
  std::string text;
};

/// Fetches such a file, with ten seconds to connect and to finish. An error status or a body of another format (a
/// Wi-Fi sign-in page, say) is a failure like any other. The reply comes in a later frame, unless the result has been
/// dropped by then.
[[nodiscard]] std::unique_ptr<engine::HttpRequest> RequestText(std::string url, TextFormat format,
                                                               std::function<void(const TextReply&)> onReply);

}  // namespace hotupdate
