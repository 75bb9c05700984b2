/*
 * Supplies the current time and the frame times, either from the steady clock or from a time set
 * by hand. While timeByHand is empty the steady clock rules; once it is set, time is that value
 * plus whatever has passed since followedSince, if that is set. BeginFrame takes one reading, so
 * the frame values stay fixed until the next frame.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {

using WallClock = std::chrono::steady_clock;

const auto startUp = WallClock::now();
std::optional<double> timeByHand;
std::optional<WallClock::time_point> followedSince;
double frameTime = 0;
double frameDelta = 0;
std::int64_t frameCount = 0;

double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

}  // namespace

double Clock::RealTime() {
  if (!timeByHand) return SecondsSince(startUp);
  return *timeByHand + (followedSince ? SecondsSince(*followedSince) : 0);
}

double Clock::FrameTime() { return frameTime; }
double Clock::FrameDelta() { return frameDelta; }
std::int64_t Clock::FrameCount() { return frameCount; }

void Clock::RunByHand() {
  // The frame count goes on; only the times return to zero.
  timeByHand = frameTime = frameDelta = 0;
  followedSince.reset();
}

void Clock::Advance(double seconds) {
  // RunByHand must have come first, as timeByHand needs a value to add to.
  FollowWall(followedSince.has_value());
  *timeByHand += seconds;
}

void Clock::FollowWall(bool follow) {
  // The wall clock is followed anyway.
  if (!timeByHand) return;
  // The time followed so far is folded in before followedSince changes, or it would be lost: 5 by
  // hand plus 2 followed becomes 7.
  timeByHand = RealTime();
  followedSince = follow ? std::optional(WallClock::now()) : std::nullopt;
}

void Clock::BeginFrame() {
  const double now = RealTime();
  frameDelta = now - frameTime;
  frameTime = now;
  ++frameCount;
}

}  // namespace engine
