#pragma once

#include <memory>

#include "engine/web/transfer.h"

namespace engine {

/// A GET that its owner polls. It makes progress on its own, whatever the frame rate, and has no time-out.
/// Destroying it aborts it.
class WebRequest {
 public:
  explicit WebRequest(std::string url) { _order.url = std::move(url); }
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest() { Abort(); }

  void SetHeader(const std::string& name, const std::string& value);
  /// Streams the body into a file, whose folder is created, instead of keeping it in memory. The file is not touched
  /// unless the status is a success.
  void SetFileTarget(FileTarget target) { _order.file = std::move(target); }
  void Send();
  /// A request that was running is done, with an error, when this returns, and will not touch its file again.
  void Abort();

  bool IsDone() const { return _transfer && _transfer->IsDone(); }
  std::uint64_t DownloadedBytes() const { return _transfer ? _transfer->ReceivedBytes() : 0; }
  float Progress() const;
  /// 0 until a response arrives.
  long ResponseCode() const { return _transfer ? _transfer->Status() : 0; }

  // These have their neutral values until the request is done.

  /// The whole body has arrived, with a status from 200 to 299.
  bool IsSuccess() const;
  std::string Error() const;
  const std::string& Body() const { return Outcome().body; }

 private:
  const Transfer::Outcome& Outcome() const;

  Transfer::Order _order;
  std::shared_ptr<Transfer> _transfer;
};

}  // namespace engine
