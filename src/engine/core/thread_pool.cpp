#include "engine/core/thread_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/immortal.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class Workers {
 public:
  bool Queue(std::function<void()> work) {
    {
      const std::lock_guard lock(_mutex);
      if (_stopped) return false;
      if (_threads.empty()) Hire();
      _queue.push_back(std::move(work));
    }
    _changed.notify_one();
    return true;
  }

  void Stop() {
    std::deque<std::function<void()>> dropped;
    {
      const std::lock_guard lock(_mutex);
      _stopped = true;
      dropped.swap(_queue);
    }
    _changed.notify_all();
    // Work that is dropped lets go of what it holds before the pool waits for the work that runs, which may wait on it.
    dropped.clear();
    _threads.clear();
  }

 private:
  /// Leaves two cores to the main thread and the network.
  void Hire() {
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 4U, 10U) - 2;
    while (_threads.size() < count) {
      _threads.emplace_back([this] {
        while (const auto work = Take()) RunLogged("pool work", work);
      });
    }
  }

  std::function<void()> Take() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _stopped || !_queue.empty(); });
    if (_stopped) return nullptr;
    auto work = std::move(_queue.front());
    _queue.pop_front();
    return work;
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<std::function<void()>> _queue;
  std::vector<std::jthread> _threads;
  bool _stopped = false;
};

}  // namespace

bool ThreadPool::Queue(std::function<void()> work) { return Immortal<Workers>().Queue(std::move(work)); }

void ThreadPool::Stop() { Immortal<Workers>().Stop(); }

}  // namespace engine
