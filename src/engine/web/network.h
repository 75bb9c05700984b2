#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/transfer.h"

namespace engine {

/// The prefix that makes an address of a local file's path.
inline constexpr std::string_view kLocalFileScheme = "jar:file://";

/// Carries out transfers: http and https on one thread of its own, with connections reused, and local files on the
/// pool. Certificates are verified, and a redirect never leads from https down to http. Any thread may start or abort
/// a transfer; one that cannot be carried out, a malformed address among them, ends with an error.
class Network {
 public:
  static Network& Current();
  Network();

  void Start(const std::shared_ptr<Transfer>& transfer);
  /// Aborts the transfer and has its connection closed.
  void Abort(Transfer& transfer);

 private:
  friend class FrameLoop;
  void Stop();
  void Run(const std::stop_token& stop);

  /// libcurl's multi handle.
  void* _multi;
  std::mutex _mutex;
  std::vector<std::shared_ptr<Transfer>> _arrivals;
  std::jthread _thread;
};

}  // namespace engine
