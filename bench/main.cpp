/*
 * Runs the benchmarks in a new temporary folder and prints their rows as a Markdown table. The
 * folder becomes both the working directory and the engine's data folder before anything is
 * measured, because shell commands use relative names for files that the code reaches through
 * Path. A missed target is only marked in its row and leaves the exit code alone.
 */
#include <fmt/format.h>

#include <filesystem>

#include "engine/application/application.h"
#include "engine/core/log.h"
#include "engine/frame_loop.h"
#include "harness.h"
#include "launch/boot.h"

int main() {
  std::string folder = std::filesystem::temp_directory_path() / "launcher-bench-XXXXXX";
  // Replaces the six X in place, so `folder` holds the real name from here on.
  if (!::mkdtemp(folder.data())) return 1;
  std::filesystem::current_path(folder);
  engine::Application::Current().dataDirectory = engine::Application::Current().filesDirectory = folder;
  launch::RegisterLauncher();
  assets::VekAssets::Initialize();

  fmt::print("| Work | Median | Yardstick | Outcome | Target |\n|---|---|---|---|---|\n");
  const bool isComplete = engine::RunLogged("the benchmark", [] {
    for (const auto measure :
         {bench::MeasureDownloads, bench::MeasureLocalWork, bench::MeasureJsonParsing, bench::MeasureAllocations}) {
      for (const bench::Row& row : measure()) {
        fmt::print("| {} | {} | {} | {} | {}{} |\n", row.work, row.figure, row.yardstick, row.outcome, row.target,
                   row.isMet ? "" : ", missed");
      }
      // Shows each group of rows before the next, slow one begins.
      std::fflush(stdout);
    }
  });
  engine::FrameLoop::Shutdown();
  std::filesystem::remove_all(folder);
  return isComplete ? 0 : 1;
}
