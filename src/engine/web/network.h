#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/web/transfer.h"

namespace engine {

/// The prefix that makes an address of a local file's path.
inline constexpr std::string_view kLocalFileScheme = "jar:file://";

/// Carries out transfers: http and https on a few threads of their own, each reusing its connections, and local files
/// on the pool. Certificates are verified, and a redirect never leads from https down to http. Any thread may start or
/// abort a transfer; one that cannot be carried out, a malformed address among them, ends with an error. Once the
/// network has shut down, with the frame loop, a transfer ends before Start returns, with an error that says so.
class Network {
 public:
  static Network& Current();
  Network();

  void Start(const std::shared_ptr<Transfer>& transfer);
  /// Aborts the transfer and has its connection closed.
  void Abort(Transfer& transfer);

 private:
  friend class FrameLoop;
  /// A thread and the transfers that it carries. Writing a download to disk costs a thread more than receiving it, so
  /// that one thread alone held a batch of large downloads back: with three, the batch took half as long, and a fourth
  /// added nothing.
  struct Lane {
    /// libcurl's multi handle, null once the lane has stopped. Others than the lane's thread use it under the mutex.
    void* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> arrivals;
    /// The transfers that it carries or has yet to take up.
    std::atomic<int> load = 0;
    std::jthread thread;
  };

  /// Aborts the transfers in flight on the lanes. One that arrives meanwhile or later ends with an error, a local file
  /// too; the pool is left to finish the copies that it has begun.
  void Stop();
  static void Wake(Lane& lane);
  static void Run(Lane& lane, const std::stop_token& stop);

  std::atomic<bool> _isStopped = false;
  std::array<Lane, 3> _lanes;
};

}  // namespace engine
