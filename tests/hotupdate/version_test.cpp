/*
 * Checks how version strings are parsed, how local, server and stored versions lead to an update
 * decision, and how download addresses are built. The decision test runs a table through
 * VersionComparison, which returns a result and may also rewrite the stored preference, so both
 * are compared for each row. The address test changes the shared configuration and the current
 * device between calls.
 */
#include "hotupdate/version.h"

#include "engine/application/preferences.h"
#include "hotupdate/content_addresses.h"
#include "hotupdate/http_service.h"
#include "hotupdate/version_comparison.h"
#include "support/dialog_test.h"

namespace tests {
namespace {

using namespace hotupdate;
using enum VersionCheckResult;
using VersionTest = DialogTest;

TEST_F(VersionTest, OnlyThreeDecimalNumbersAreAVersion) {
  for (const char* bad :
       {"", "1.2", "1.2.3.4", "1.2.3\n", " 1.2.3", "1..3", "1.2.-3", "v1.2.3", "\"1.2.3\"", "1.2.3/.."}) {
    EXPECT_FALSE(Version::Parse(bad)) << bad;
  }
}

TEST_F(VersionTest, TheComparisonTrustsTheManifestOverThePreference) {
  // The second number decides between builds: 1.2.0 against 1.3.0 gives UpdateMain, while 1.2.0
  // against 1.2.4 gives HotUpdate. Numbers are not compared as text, so 1.2.10 is not older than
  // 1.2.9.
  struct Row {
    const char *local, *remote, *stored;
    // The version the package itself reports. If it is not a version, as with "2026-01-01", the
    // stored preference settles the matter.
    Text active;
    VersionCheckResult result;
    // An empty, malformed or foreign stored version can be replaced by the local one: "1.2.7"
    // under the local 1.3.0 becomes "1.3.0". UpdateMain leaves the preference alone.
    const char* storedAfter;
  };
  const std::vector<Row> rows = {
      {"1.2.0", "1.3.0", "", "1.2.0", UpdateMain, ""},
      {"1.2.0", "2.2.0", "", {}, UpdateMain, ""},
      {"1.2.10", "1.2.9", "x", "1.2.10", UpdateUnnecessary, "x"},
      {"1.2.0", "1.2.4", "", "1.2.0", HotUpdate, "1.2.0"},
      {"1.2.0", "1.2.4", "1.2.4", "1.2.4", UpdateUnnecessary, "1.2.4"},
      {"1.2.0", "1.2.3", "1.2.9", "1.2.9", HotUpdate, "1.2.9"},
      {"1.2.4", "1.2.04", "1.2.4", "other", HotUpdate, "1.2.4"},
      {"1.2.0", "1.2.99999999999999999999", "1.2.0", "1.2.0", HotUpdate, "1.2.0"},
      // A stored version that is from another build, or is none.
      {"1.3.0", "1.3.7", "1.2.7", "other", HotUpdate, "1.3.0"},
      {"1.3.0", "1.3.0", "1.3", "1.3.0", UpdateUnnecessary, "1.3.0"},
      // A preference that says "nothing to do" while the package says otherwise.
      {"1.2.0", "1.2.4", "1.2.4", {}, HotUpdate, "1.2.4"},
      {"1.2.5", "1.2.3", "", {}, HotUpdate, ""},
      {"1.2.0", "1.2.4", "1.2.4", "1.2.0", HotUpdate, "1.2.4"},
      {"1.2.0", "1.2.4", "1.2.4", "1.2.5", HotUpdate, "1.2.4"},
      {"1.2.0", "1.2.4", "1.2.4", "2026-01-01", UpdateUnnecessary, "1.2.4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(&row - rows.data());
    // Also wipes what the row before left under the same key.
    Preferences::SetString("key", row.stored);
    EXPECT_EQ((VersionComparison{row.local, row.remote, "key", row.active}.Decide().result), row.result);
    EXPECT_EQ(Preferences::GetString("key"), row.storedAfter);
  }
}

TEST_F(VersionTest, AddressesFollowTheConfigurationAndTheRunningPlatform) {
  InstallApplication(R"({"defaultUrl": "X", "httpUrl": "H", "platform": "p"})");
  auto config = std::make_shared<common::ChannelConfig>(*common::ChannelConfig::Load());
  HttpService::Init(config);
  EXPECT_EQ(HttpService::GetWhiteListUrl(), "H/op/check-whitelist?deviceId=%s&account=%s");
  // The change takes effect without another Init, because HttpService works on this same
  // configuration object.
  config->gameType = 1;
  EXPECT_EQ(HttpService::GetWhiteListUrl(), "");
  // The version file is addressed by the configured platform "p", the package folder below by the
  // platform the device reports.
  EXPECT_EQ(VersionInfoUrl(*config, "1.2.3"), "X/p/sample/1.2.3/VersionInfo.json");
  for (const auto& [platform, folder] :
       {std::pair(Platform::Editor, "android"), {Platform::IPhone, "ios"}, {Platform::Web, "webgl"}}) {
    Device::Current().platform = platform;
    EXPECT_EQ(PackageFolderUrl(*config, "1.2.3"), fmt::format("X/{}/sample/1.2.3", folder));
  }
}

}  // namespace
}  // namespace tests
