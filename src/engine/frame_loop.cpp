#include "engine/frame_loop.h"

#include <algorithm>
#include <thread>

#include "engine/application/application.h"
#include "engine/core/clock.h"
#include "engine/core/main_thread.h"
#include "engine/core/thread_pool.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/web/network.h"

namespace engine {

void FrameLoop::Step() {
  Clock::BeginFrame();
  MainThread::RunPosted();
  SceneLoad::OpenDueScenes();
  Button::HandleInput();
  World::Current().RunFrame();
  World::Current().RemoveDestroyed();
  Input::Current().EndFrame();
}

void FrameLoop::Shutdown() {
  for (const auto& object : World::Current().Objects()) object->Destroy();
  World::Current().RemoveDestroyed();
  Network::Current().Stop();
  ThreadPool::Stop();
}

void FramePacer::WaitForNextFrame() {
  using namespace std::chrono;
  const int requestedRate = Application::Current().targetFrameRate;
  const nanoseconds period = nanoseconds(1s) / (requestedRate > 0 ? requestedRate : Application::kDefaultFrameRate);
  // Counting from the planned start lets no oversleep add up; a late frame is not made up for with a burst.
  _frameStart = std::max(_frameStart + period, steady_clock::now());
  std::this_thread::sleep_until(_frameStart);
}

}  // namespace engine
