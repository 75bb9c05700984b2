#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/web/transfer.h"

namespace engine {

enum class HttpState { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };
std::string_view ToString(HttpState state);

struct HttpResponse {
  /// Finished means that a whole response arrived, whatever its status.
  HttpState state = HttpState::Error;
  long status = 0;
  std::string body;
  /// Empty when there is nothing to add to the state.
  std::string error;
};

/// A GET into memory that reports once, on the main thread and in a later frame. Destroying it aborts it, and the
/// report is then made with that state.
class HttpRequest {
 public:
  /// Both are in seconds, and count from the sending.
  struct Timeouts {
    double request;
    double connect;
  };
  using Completion = std::function<void(const HttpResponse&)>;

  HttpRequest(std::string url, Timeouts timeouts, Completion completion);
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

 private:
  std::shared_ptr<Transfer> _transfer;
  std::shared_ptr<bool> _isAborted = std::make_shared<bool>(false);
};

}  // namespace engine
