#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file.h"

namespace engine {

/// A file that takes a response's body.
struct FileTarget {
  std::string path;
  /// Adds a partial answer (206) to what the file holds. A whole answer restarts the file all the same.
  bool append = false;
  bool removeOnAbort = false;
};

/// One GET in flight: the state that a request on the main thread shares with the thread that carries it out.
class Transfer {
 public:
  struct Order {
    std::string url;
    std::vector<std::string> headers;
    /// The body is kept in memory if there is no file.
    std::optional<FileTarget> file;
  };

  struct Outcome {
    /// Empty if a whole response arrived, whatever its status.
    std::string error;
    std::string body;
  };

  explicit Transfer(Order order) : _order(std::move(order)) {}
  const Order& GetOrder() const { return _order; }

  // For the main thread.

  bool IsConnected() const { return _isConnected; }
  /// 0 until a response arrives.
  long Status() const { return _status; }
  std::uint64_t ReceivedBytes() const { return _receivedBytes; }
  /// 0 while unknown.
  std::uint64_t ExpectedBytes() const { return _expectedBytes; }
  bool IsDone() const { return _isDone; }
  /// Null until done.
  const Outcome* GetOutcome() const { return _isDone ? &_outcome : nullptr; }
  /// Ends the transfer unless it is done. When this returns, the file will not be touched again.
  void Abort();

  // For the carrying thread. All of these do nothing once the transfer is done, and none of them throws.

  void MarkConnected() { _isConnected = true; }
  void Begin(long status, std::uint64_t expectedBytes);
  void Receive(std::string_view bytes);
  void Finish(std::string error = {});

 private:
  template <class Step>
  void WhileRunning(Step step);
  void Flush();
  void End(std::string error);

  const Order _order;
  std::atomic<bool> _isConnected = false;
  std::atomic<bool> _isDone = false;
  std::atomic<long> _status = 0;
  std::atomic<std::uint64_t> _receivedBytes = 0;
  std::atomic<std::uint64_t> _expectedBytes = 0;

  std::mutex _mutex;
  Outcome _outcome;
  std::optional<File> _file;
  std::string _unwritten;
};

inline constexpr long kPartialContent = 206;

constexpr bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }

}  // namespace engine
