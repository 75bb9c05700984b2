#pragma once

#include <optional>

#include "assets/download/download_helper.h"

namespace assets {

/// One attempt at a small file: a version, a hash or a manifest. Destroying it aborts it.
class EngineWebRequesterBase {
 public:
  const std::string& URL() const { return _url; }
  bool IsDone() const { return _request && _request->IsDone(); }
  float Progress() const { return _request ? _request->Progress() : 0; }
  bool HasError() const { return IsDone() && !_request->IsSuccess(); }
  std::string GetError() const;
  /// Aborts the request if it has stalled. It has no time-out unless this is called.
  void CheckTimeout();
  void Dispose() { _request.reset(); }

 protected:
  /// Only the first call has an effect.
  void Send(std::string url, std::optional<engine::FileTarget> file, int timeout);

  std::unique_ptr<engine::WebRequest> _request;

 private:
  void ResetTimeout(int timeout) { _watch.emplace(timeout); }

  std::string _url;
  std::optional<StallWatch> _watch;
};

class EngineWebDataRequester final : public EngineWebRequesterBase {
 public:
  void SendRequest(std::string url, int timeout) { Send(std::move(url), std::nullopt, timeout); }

  /// Both are empty until the request is done.
  std::string GetData() const { return _request ? _request->Body() : ""; }
  std::string GetText() const;
};

class EngineWebFileRequester final : public EngineWebRequesterBase {
 public:
  void SendRequest(std::string url, std::string fileSavePath, int timeout) {
    Send(std::move(url), engine::FileTarget{.path = std::move(fileSavePath), .removeOnAbort = true}, timeout);
  }
};

}  // namespace assets
