#pragma once

#include <functional>

namespace engine {

/// The thread that loaded the library and runs the frame loop.
class MainThread {
 public:
  static bool IsCurrent();

  /// Runs `work` at the start of the next frame, in the order of posting. Any thread may call this.
  static void Post(std::function<void()> work);

  /// Calls `step` at the start of every frame, from the next one on, until it returns true or throws.
  static void Poll(std::function<bool()> step);

 private:
  friend class FrameLoop;
  static void RunPosted();
};

}  // namespace engine
