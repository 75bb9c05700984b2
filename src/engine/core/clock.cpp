#include "engine/core/clock.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {

const auto startUp = std::chrono::steady_clock::now();
std::optional<double> timeByHand;
double frameTime = 0;
double frameDelta = 0;
std::int64_t frameCount = 0;

}  // namespace

double Clock::RealTime() {
  if (timeByHand) return *timeByHand;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startUp).count();
}

double Clock::FrameTime() { return frameTime; }
double Clock::FrameDelta() { return frameDelta; }
std::int64_t Clock::FrameCount() { return frameCount; }

void Clock::RunByHand() { timeByHand = frameTime = frameDelta = 0; }
void Clock::Advance(double seconds) { timeByHand = RealTime() + seconds; }

void Clock::BeginFrame() {
  const double now = RealTime();
  frameDelta = now - frameTime;
  frameTime = now;
  ++frameCount;
}

}  // namespace engine
