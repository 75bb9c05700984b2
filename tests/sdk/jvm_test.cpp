#include <future>

#include "content/sample_game.h"
#include "engine/content/resources.h"
#include "engine/java/java.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/sdk_manager.h"
#include "sdk/reporting/hx_data_reporter.h"
#include "support/engine_test.h"

namespace tests {
namespace {

using namespace sdk;

/// Hears from the stand-in host which calls have reached it.
struct Witness : Component {
  bool OnMessage(std::string_view, const Text& text) override {
    calls.push_back(text.value());
    return true;
  }
  std::vector<std::string> calls;
};

class JvmTest : public EngineTest {
 protected:
  JvmTest() {
    sample::WriteFiles(Path("app"), sample::ApplicationFiles("http://127.0.0.1", sample::SigningKey()));
    Resources::AddFolder(Path("app/resources"));
  }

  void StartBridge() {
    Application::Current().javaClassPath = {sample::HostJar()};
    SDKManager::Init(true);
    Java::Current().Bind("com.hx.sdk.HXSdk")->CallStatic("reportCallsTo", {"witness"});
    RunUntil([] { return HXSdk::HXUserInfo.has_value(); });
    Step();
  }

  std::vector<std::string>& calls = SceneObject::Create("witness").AddComponent<Witness>().calls;
};

TEST_F(JvmTest, TheStartInitialisesAdsAndReportsTheAccount) {
  StartBridge();
  EXPECT_THAT(calls, ElementsAre("InitAds [ad-key, [\n"
                                 "  {\n    \"type\": 1,\n    \"unit\": \"reward\"\n  },\n"
                                 "  {\n    \"type\": 3,\n    \"unit\": \"insert\"\n  },\n"
                                 "  {\n    \"type\": 4,\n    \"unit\": \"4711\"\n  }\n]]",
                                 R"(setCommonReportInfo [{"role_id":"","server_id":"","role_level":0,"VIP":0,)"
                                 R"("system":"","device":"","device_id":"","resVersion":"","HXAppType":7}])",
                                 StartsWith(R"(setCommonReportInfo [{"role_id":"9007199254740993",)"),
                                 "sendEvent [unity_init_suc, null, 1]"));
}

TEST_F(JvmTest, EveryRequestReachesItsMethodAndEveryAnswerItsCallback) {
  StartBridge();
  Text answer;
  const auto text = [&](const Text& it) { answer = it.value_or("(none)"); };
  const auto paid = [&](bool succeeded, const Text& it) { answer = fmt::format("{} {}", succeeded, *it); };
  struct Row {
    std::function<void()> request;
    std::string call;
    /// A part of the answer, if there is to be one.
    Text answer;
  };
  const std::vector<Row> rows = {
      {[] { HXSdk::InitShopInfo("{}"); }, "InitShops [{}]"},
      {[&] { HXSdk::PlayRewardAd("a", text); }, "showReward [a]", "reward"},
      {[&] { HXSdk::PlayInsertAd("a", text); }, "showInsert [a]", "insert"},
      {[&] {
         HXSdk::PlayNativeAd("a", {0.1F, 2, 3, 4}, text);
       },
       "showNativeAd [a, {\n  \"x\": 0.1,\n  \"y\": 2.0,\n  \"width\": 3.0,\n  \"height\": 4.0\n}]", "native"},
      {HXSdk::CloseNativeAd, "hideNativeAd []"},
      {[] { HXSdk::PlayBannerAd("", std::nullopt); }, "showBanner [, null]"},
      {HXSdk::CloseBannerAd, "hideBanner []"},
      {[&] { HXSdk::BuyItem("coins", paid, "p"); }, "pay [coins, p]", "true coins"},
      {[&] { HXSdk::CheckPayInfo(paid); }, "checkAllPay []", "false none,"},
      {[&] { HXSdk::GetPayPriceInfo([&](auto prices) { answer = prices["coins"]; }); }, "getPayInfo []", "$4.99"},
      {[&] { HXSdk::ShopItemPolicy(1, "en", text); }, "getShopItemPolicy [1, en]", "policy"},
      {[] { HXSdk::OnPurchaseAdFree(-5); }, "onMemberPurchase [-5]"},
      {[&] { HXSdk::Login(2, text); }, "login [2]", "stand-in"},
      {[&] { HXSdk::Logout(text); }, "logout []", "stand-in"},
      {[&] { HXSdk::Unregister(text); }, "unregister []", "stand-in"},
      {[&] { HXSdk::TryToChangeAccount(text); }, "tryToChangeAccountWithSuccess []", "stand-in"},
      {[&] { HXSdk::BindUserInfo("猫🐈", "\xff", text); }, "reqBindUserInfo [猫🐈, \uFFFD]", "猫🐈"},
      {[] { HXSdk::SaveData(std::nullopt); }, "saveCloudData [null]"},
      {[&] { HXSdk::ReadData(text); }, "readCloudData []", "(none)"},
      {HXSdk::ClearData, "clearCloudData []"},
      {[&] { HXSdk::ReqGameConfigData("u", text); }, "reqGameConfig [u]", "white"},
      {[&] { HXSdk::GetGameControl(text); }, "reqGameControl []", "control"},
      {[] { HXSdk::ABTestingConfig(3, "en"); }, "getABTestConfig [3, en]"},
      {[&] { HXSdk::GetNewMail(text); }, "reqGetNewMail []", "mail"},
      {[&] { HXSdk::GetServerTime(text); }, "reqServerTime []", "Z"},
      {[&] { HXSdk::UploadingRandInfo("r", 9, "e", text); }, "reqUploadingRandInfo [r, 9, e]", "uploaded"},
      {[&] { HXSdk::GetRankList("r", 1, 2, text); }, "reqRankList [r, 1, 2]", "range"},
      {[&] {
         HXSdk::GetRankArrayList("r", {1, 3}, text);
       },
       "reqRankArrayList [r, [1,3]]", "places"},
      {[&] {
         HXSdk::GetBatchRankList({"a", "b", "c"}, 5, text);
       },
       R"(reqBatchRankList [["a","b","c"], 5])", "tops"},
      {[&] { HXSdk::GetLastDayRank("r", text); }, "reqLastDayRank [r]", "yesterday"},
      {[&] { HXSdk::RequestReview([&](bool it) { answer = fmt::to_string(it); }); }, "requestReview []", "true"},
      {HXSdk::OpenSobotLeave, "openZCLeave []"},
      {HXSdk::GetLastSobotLeaveReplyMessage, "getLastZCLeaveReplyMessage []"},
      {[] { HXDataReporter::OnSignInDay(2); }, "sendEvent [sign_in_day_2, null, 7]"},
      {[] { HXSdk::SendRechargeEvent("r"); }, "sendCZLB [r]"},
      {[] { HXSdk::FirebaseLog("m", "s"); }, "firebaseLog [m, s]"},
      {[] { Log::Error("crash"); }, "firebaseRecordException [crash, ]"},
  };
  for (const Row& row : rows) {
    Step();
    calls.clear();
    answer.reset();
    row.request();
    RunUntil([&] { return !calls.empty() && (answer || !row.answer); });
    EXPECT_EQ(calls.front(), row.call);
    EXPECT_THAT(answer.value_or(""), HasSubstr(row.answer.value_or(""))) << row.call;
  }
  EXPECT_THAT(Errors(), ElementsAre("crash"));
}

TEST_F(JvmTest, AJavaExceptionReachesTheCallerAndLeavesNoPurchaseOpen) {
  StartBridge();
  EXPECT_ERROR(HXSdk::BuyItem(std::nullopt, nullptr, ""), "IllegalArgumentException: no item");
  EXPECT_FALSE(HXSdk::IsInPay);
  EXPECT_ERROR(Java::Current().Bind("com.hx.sdk.HXSdk")->CallStatic("login", {"not a number"}), "NoSuchMethodError");
}

TEST_F(JvmTest, WithoutTheHostThereIsOneErrorAndNoPlaceOnTheWhiteList) {
  SDKManager::Init(true);
  HXSdk::ReqGameConfigData("u", [](const Text&) { FAIL(); });
  Step();
  Step();
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("com.hx.sdk.MainActivity")));
  EXPECT_FALSE(HXSdk::isWhite);
}

TEST_F(JvmTest, JavaIsForTheMainThreadOnly) {
  const auto system = Java::Current().Bind("java.lang.System");
  system->CallStatic("gc", {});
  const auto elsewhere = [](const std::function<void()>& call) { std::async(std::launch::async, call).get(); };
  EXPECT_ERROR(elsewhere([&] { system->CallStatic("gc", {}); }), "main thread");
  EXPECT_ERROR(elsewhere([] { Java::Current().Bind("java.lang.String"); }), "main thread");
}

TEST_F(JvmTest, AJvmThatFailedToStartIsNotStartedAgain) {
  ::setenv("JAVA_TOOL_OPTIONS", "-XX:+NoSuchOptionAnywhere", 1);
  EXPECT_ERROR(Java::Current().Bind("java.lang.String"), "did not start");
  ::unsetenv("JAVA_TOOL_OPTIONS");
  EXPECT_ERROR(Java::Current().Bind("java.lang.String"), "did not start");
}

}  // namespace
}  // namespace tests
