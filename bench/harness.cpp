/*
 * Turns series of seconds into rows of the table, and drives the engine's frames while an
 * operation runs. Time is the one clock here, and RunFrames wraps each frame in it; RatioRow
 * reduces both series to medians through Quantile.
 */
#include "harness.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/application/application.h"
#include "engine/frame_loop.h"

namespace bench {

Row RatioRow(std::string work, std::vector<double> figure, const std::string& yardstickName,
             std::vector<double> yardstick, double target) {
  const double ours = Quantile(std::move(figure), 0.5), theirs = Quantile(std::move(yardstick), 0.5);
  // Below 20 ms two decimals are kept: 0.0012 s reads 1.20 ms, and 1.5 s reads 1500 ms.
  const auto duration = [](double seconds) {
    return fmt::format("{:.{}f} ms", seconds * 1000, seconds < 0.02 ? 2 : 0);
  };
  return {std::move(work),
          duration(ours),
          fmt::format("{}: {}", yardstickName, duration(theirs)),
          fmt::format("{:.2f}×", ours / theirs),
          fmt::format("≤ {}×", target),
          ours / theirs <= target};
}

double Quantile(std::vector<double> values, double share) {
  std::ranges::sort(values);
  // The index is rounded down: half of 7 values gives index 3, the middle one. An empty series or
  // a share of 1 makes at() throw.
  return values.at(static_cast<std::size_t>(share * static_cast<double>(values.size())));
}

double Time(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Path(const std::string& relative) { return engine::Application::Current().dataDirectory + "/" + relative; }

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("This failed: " + command);
}

std::vector<double> RunFrames(const assets::AsyncOperationBase& operation) {
  engine::FramePacer pacer;
  // One frame runs before the operation is asked, so the result is never empty. The waiting stays
  // outside Time.
  std::vector<double> frames = {Time(engine::FrameLoop::Step)};
  while (!operation.IsDone()) {
    pacer.WaitForNextFrame();
    frames.push_back(Time(engine::FrameLoop::Step));
  }
  if (!operation.HasSucceeded()) throw std::runtime_error(operation.Error());
  return frames;
}

}  // namespace bench
