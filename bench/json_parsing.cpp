#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

#include "engine/core/json.h"
#include "harness.h"

namespace bench {
namespace {

/// The seconds that parsing one object of that many bytes of small members takes, as a record that lists one member
/// for each file may be.
double ParseMembers(std::size_t bytes) {
  std::string text = "{";
  std::size_t count = 0;
  while (text.size() < bytes) fmt::format_to(std::back_inserter(text), R"("m{}":0,)", count++);
  text.back() = '}';
  engine::Json object;
  const double seconds = Time([&] { object = engine::ParseJson(text, "the benchmark's object"); });
  if (object.size() != count) throw std::runtime_error("Members were lost");
  return seconds;
}

}  // namespace

std::vector<Row> MeasureJsonParsing() {
  constexpr int kRuns = 9;
  std::array<std::vector<double>, 2> times;
  for (int run = 0; run < kRuns; ++run) {
    times[0].push_back(ParseMembers(1 << 20));
    times[1].push_back(ParseMembers(128 << 10));
  }
  return {RatioRow("Parsing a JSON object of 1 MiB of small members", times[0], "128 KiB of it", times[1], 12)};
}

}  // namespace bench
