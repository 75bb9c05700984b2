#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>

namespace engine {

/// Worker threads for file and number work. They go on while the main thread blocks. Work must own all it touches.
class ThreadPool {
 public:
  /// How many items one caller should have queued or running at a time. It bounds memory, not threads.
  static constexpr std::size_t kMaxQueuedWork = 32767;

  /// False if the pool has been stopped; `work` is then dropped. What it throws is logged.
  static bool Queue(std::function<void()> work);

  /// Queues `work` and hands back its result or its error. Dropping the future neither blocks nor cancels.
  template <class Work>
  static auto Run(Work work) {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    auto result = task->get_future();
    Queue([task] { (*task)(); });
    return result;
  }

 private:
  friend class FrameLoop;
  /// Drops the work that has not begun and waits for the rest.
  static void Stop();
};

template <class T>
bool IsReady(const std::future<T>& future) {
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
