#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace assets {

/// Hands work from pool threads to an operation on the main thread.
class ThreadSyncContext {
 public:
  /// Any thread may post.
  void Post(std::function<void()> callback) {
    const std::lock_guard lock(_mutex);
    _callbacks.push_back(std::move(callback));
  }

  /// Runs the callbacks in the order of posting until there are none, those posted meanwhile included.
  void Update() {
    for (auto batch = TakeAll(); !batch.empty(); batch = TakeAll()) {
      for (const auto& callback : batch) callback();
    }
  }

 private:
  std::vector<std::function<void()>> TakeAll() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_callbacks, {});
  }

  std::mutex _mutex;
  std::vector<std::function<void()>> _callbacks;
};

}  // namespace assets
