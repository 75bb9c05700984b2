/*
 * Steps routines by hand with a RoutineRunner, without scene or clock, to check how long captured
 * values live and how co_await behaves inside conditions.
 */
#include "engine/core/routine.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace tests {
namespace {

using namespace engine;
using testing::ElementsAre;

// Long enough that common string implementations keep it on the heap, so a capture destroyed too
// early or twice is likely to show.
const std::string longText(100, 'x');

Routine<> WaitOnCopies(std::shared_ptr<bool> go, std::string text) {
  co_await Until([go] { return *go; });
  co_await Until([go, text] { return *go && text == longText; });
}

TEST(RoutineTest, ConditionsOwnWhatTheyCaptureByValue) {
  // Covers a condition that is true when first asked, where one step finishes the routine, and one
  // that must be kept until the next step.
  for (const bool holdsAtOnce : {true, false}) {
    SCOPED_TRACE(holdsAtOnce ? "holds at once" : "holds a frame later");
    const auto go = std::make_shared<bool>(holdsAtOnce);
    {
      RoutineRunner runner(WaitOnCopies(go, longText));
      runner.Step();
      EXPECT_EQ(runner.IsDone(), holdsAtOnce);
      *go = true;
      runner.Step();
      EXPECT_TRUE(runner.IsDone());
    }
    // With the runner gone, only the local pointer is left, so every captured copy was destroyed.
    EXPECT_EQ(go.use_count(), 1);
  }
}

Routine<std::string> Echo(std::string text) { co_return text; }

Routine<> Branch(std::shared_ptr<std::vector<std::string>> taken) {
  if (co_await Echo(longText) == longText) taken->push_back("if");
  // Two rounds pass while the counter is 0 and 1. The third test sees 2 and ends the loop, hence
  // two entries.
  int rounds = 0;
  while ((co_await Echo(longText)).size() == longText.size() && rounds++ < 2) taken->push_back("while");
  taken->push_back((co_await Echo(longText)).empty() ? "" : co_await Echo("?:"));
}

TEST(RoutineTest, AwaitsInTheConditionsOfIfWhileAndTheConditionalOperator) {
  const auto taken = std::make_shared<std::vector<std::string>>();
  RoutineRunner runner(Branch(taken));
  runner.Step();
  EXPECT_TRUE(runner.IsDone());
  EXPECT_THAT(*taken, ElementsAre("if", "while", "while", "?:"));
}

}  // namespace
}  // namespace tests
