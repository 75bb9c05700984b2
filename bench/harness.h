#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/package/vek_assets.h"

namespace bench {

/// One line of the table: a figure beside its yardstick, from the same run.
struct Row {
  std::string work, figure, yardstick, outcome, target;
  bool isMet;
};

/// Two series of seconds, and the most that the ratio of their medians may be.
Row RatioRow(std::string work, std::vector<double> figure, const std::string& yardstickName,
             std::vector<double> yardstick, double target);

/// The value that the given share of all values is at most.
double Quantile(std::vector<double> values, double share);
double Time(const std::function<void()>& work);

/// In the benchmark's own folder.
std::string Path(const std::string& relative);
/// Runs a shell command there, and throws if it fails.
void Shell(const std::string& command);

/// Runs frames at 60 a second until the operation is done, and throws if it fails. Returns the seconds of main-thread
/// work in each frame.
std::vector<double> RunFrames(const assets::AsyncOperationBase& operation);

std::vector<Row> MeasureDownloads();
std::vector<Row> MeasureLocalWork();
std::vector<Row> MeasureJsonParsing();
std::vector<Row> MeasureAllocations();

}  // namespace bench
