#include "engine/core/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/immortal.h"
#include "engine/core/log.h"

namespace engine {
namespace {

const std::thread::id mainThread = std::this_thread::get_id();

struct Inbox {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
};

}  // namespace

bool MainThread::IsCurrent() { return std::this_thread::get_id() == mainThread; }

void MainThread::Post(std::function<void()> work) {
  auto& inbox = Immortal<Inbox>();
  const std::lock_guard lock(inbox.mutex);
  inbox.work.push_back(std::move(work));
}

void MainThread::Poll(std::function<bool()> step) {
  Post([step = std::move(step)]() mutable {
    if (!step()) Poll(std::move(step));
  });
}

void MainThread::RunPosted() {
  std::vector<std::function<void()>> due;
  {
    auto& inbox = Immortal<Inbox>();
    const std::lock_guard lock(inbox.mutex);
    due.swap(inbox.work);
  }
  for (const auto& work : due) RunLogged("work posted to the main thread", work);
}

}  // namespace engine
