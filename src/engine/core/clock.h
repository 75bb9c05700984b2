#pragma once

#include <cstdint>

namespace engine {

/// The clocks, in seconds since start-up. Main thread only.
class Clock {
 public:
  /// The time right now; it also moves within a frame.
  static double RealTime();
  /// The time at which the current frame began.
  static double FrameTime();
  /// The time between the beginnings of the previous frame and this one.
  static double FrameDelta();
  static std::int64_t FrameCount();

  /// Takes the clocks off the wall clock and back to zero: from now on only Advance moves them.
  static void RunByHand();
  static void Advance(double seconds);
  /// While the clocks run by hand: the time right now also follows the wall clock, from where it stands, until this is
  /// called with false. Frames still begin only when they are stepped.
  static void FollowWall(bool follow);

 private:
  friend class FrameLoop;
  static void BeginFrame();
};

}  // namespace engine
