#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Worker threads for file and number work. They go on while the main thread blocks. Work must own all it touches.
class ThreadPool {
 public:
  /// How many items one caller should have queued or running at a time. It bounds memory, not threads.
  static constexpr std::size_t kMaxQueuedWork = 32767;

  /// False if the pool has been stopped; `work` is then dropped. What it throws is logged.
  static bool Queue(std::function<void()> work);

 private:
  friend class FrameLoop;
  /// Drops the work that has not begun and waits for the rest.
  static void Stop();
};

/// Work on the pool whose result the main thread wants. Dropping the job neither blocks nor cancels it.
template <class T>
class PoolJob {
 public:
  template <std::invocable Work>
  explicit PoolJob(Work work) {
    const auto promise = std::make_shared<std::promise<Outcome>>();
    _outcome = promise->get_future();
    ThreadPool::Queue([promise, work = std::move(work)]() mutable {
      try {
        promise->set_value({work(), std::nullopt});
      } catch (const std::exception& error) {
        promise->set_value({T(), error.what()});
      }
    });
  }

  bool IsDone() const { return _outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

  /// Blocks until the work is done, and throws the text of its error if it had one. Call it once.
  T Take() {
    Outcome outcome = _outcome.get();
    if (outcome.error) throw std::runtime_error(*outcome.error);
    return std::move(outcome.result);
  }

 private:
  /// An error crosses as text, so that no exception object is shared between two threads.
  struct Outcome {
    T result;
    std::optional<std::string> error;
  };

  std::future<Outcome> _outcome;
};

}  // namespace engine
