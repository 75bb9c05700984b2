#pragma once

#include <chrono>

namespace engine {

/// The heartbeat of the main thread. A frame is, in this order:
///   1. posted work: messages, HTTP completions, permission outcomes, log lines of other threads;
///   2. scenes that are due, and taps on buttons;
///   3. OnStart of new components, then the routines, then OnFrame;
///   4. the removal of what was destroyed.
class FrameLoop {
 public:
  /// Runs one frame. It never throws.
  static void Step();

  /// Destroys every scene object and ends the other threads. No frame may follow.
  static void Shutdown();
};

/// Keeps a loop at the application's target frame rate by sleeping.
class FramePacer {
 public:
  void WaitForNextFrame();

 private:
  std::chrono::steady_clock::time_point _frameStart = std::chrono::steady_clock::now();
};

}  // namespace engine
