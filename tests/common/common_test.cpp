/*
 * Tests how the channel configuration is read from a resource and which log calls get through.
 * Each case sets up its state, the resource text or Loger::logEnabled, before the call under test.
 */
#include "common/channel_config.h"
#include "common/loger.h"
#include "engine/content/resources.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using common::ChannelConfig;
using common::Loger;
using CommonTest = EngineTest;

TEST_F(CommonTest, TheChannelConfigToleratesAbsentAndExtraKeysButNoOtherShape) {
  EXPECT_ERROR(ChannelConfig::Load(), "ChannelConfig");
  for (const char* bad : {"", "null", "[]", R"({"useSdk": "yes"})", R"({"channelId": 1.5})", R"({"channel": {}})"}) {
    Resources::Add("ChannelConfig.json", bad);
    EXPECT_ERROR(ChannelConfig::Load(), "ChannelConfig") << bad;
  }
  // A byte order mark is skipped, null and absent keys give the defaults (an empty string and 0),
  // and the unknown key extra is ignored.
  Resources::Add("ChannelConfig.json",
                 "\xEF\xBB\xBF"
                 R"({"channel": "c", "platform": null, "openLog": true, "extra": []})");
  const auto config = ChannelConfig::Load();
  EXPECT_EQ(std::tuple(config->channel, config->platform, config->openLog, config->gameType),
            std::tuple("c", "", true, 0));
}

TEST_F(CommonTest, ErrorsAreAlwaysLoggedAndTheRestOnlyInDebugBuildsWhenSwitchedOn) {
  Loger::LogError("abc");
  Loger::LogErrorFormat("{0}-{1}", 1, "b");
  EXPECT_THAT(Errors(), ElementsAre("客户端主动报错，可以忽略：abc", "1-b"));

  int evaluations = 0;
  LOGER_DEBUG(LogWarning("unheard"));
  Loger::logEnabled = true;
  Step(12.5);
  // The increment shows whether the macro evaluates its argument: it must not when NDEBUG is set.
  // The count is then 0 or 1, and the log line must appear just as often.
  LOGER_DEBUG(Log(std::to_string(++evaluations)));
  EXPECT_EQ(Logged("unheard"), 0);
  EXPECT_EQ(Logged("12.50:1"), evaluations);
#ifdef NDEBUG
  EXPECT_EQ(evaluations, 0);
#else
  EXPECT_EQ(evaluations, 1);
#endif
}

}  // namespace
}  // namespace tests
