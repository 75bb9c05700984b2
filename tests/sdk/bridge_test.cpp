/*
 * Drives the SDK bridge from both ends: the calls it makes to the host land in RecordingJava, and
 * the host's replies come in as messages to the scene object named SDKManager. SdkStartTest begins
 * with nothing started, for the tests of start-up and settings; BridgeTest brings the SDK up first
 * and collects callback answers as text. HXSdk and SDKManager keep their flags and waiting
 * callbacks in static state, so the order in which a test registers, replies and checks is part of
 * what it proves. Tests of masking plant the word SECRET in replies and count the log lines that
 * contain it, while the callbacks must still get the reply whole. The last tests read the
 * arguments of the latest recorded call to check crash reports and analytics events.
 */
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/application/preferences.h"
#include "engine/content/resources.h"
#include "engine/core/json.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/sdk_manager.h"
#include "sdk/bridge/secret_masking.h"
#include "sdk/reporting/hx_data_reporter.h"
#include "support/engine_test.h"
#include "support/recording_java.h"

namespace tests {
namespace {

using namespace sdk;

// A login reply as the host sends it: user_json is a string that holds JSON of its own, so the
// account has to be parsed a second time. Tests rely on its userId of 5 and on SECRET standing in
// both token and loginData.
constexpr const char* kAccount =
    R"({"errCode": 0, "user_json": "{\"userId\": 5, \"token\": \"SECRET\", \"loginData\": \"SECRET\", \"customData\": null}"})";

class BridgeTest : public EngineTest {
 protected:
  // Both settings must be in Resources before Init, and the Step after it runs the part of
  // start-up that waits for a frame. Without that Step, the first Reply of a test would mix with
  // the permission and ad calls of start-up.
  BridgeTest() {
    Resources::Add("ChannelConfig.json", "{}");
    Resources::Add("ChannelSDKConfig.json", R"({"applovin_SDK_Key": "", "reward_unit_id": "", "banner_unit_id": "",
                                                "insert_unit_id": "", "native_unit_id": ""})");
    SDKManager::Init(true);
    Step();
  }

  // Delivers a host reply by the receiver's name, as a message to the scene object, then runs a
  // step so that whatever the reply set off is done before the test checks it. A std::nullopt text
  // stands for a reply with no text at all, which differs from an empty one.
  static void Reply(const std::string& receiver, const Text& text) {
    SceneObject::SendMessage("SDKManager", receiver, text);
    Step();
  }

  // Gives an argument of the newest recorded call as text, so strings and ints compare alike: the
  // int 7 gives "7", a null string "(none)". At least one call must have been recorded, since
  // back() on an empty list is undefined; a missing index or a value that is neither text nor int
  // throws.
  std::string LastArgument(std::size_t index) const {
    const JavaValue& value = java.calls.back().arguments.at(index);
    return value.index() == 0 ? std::get<Text>(value).value_or("(none)") : std::to_string(std::get<int>(value));
  }

  // Member initialisers run before the constructor's body, so the recorder is installed before
  // SDKManager::Init makes its first call.
  RecordingJava& java = RecordingJava::Install();
  std::vector<std::string> answers;
  // Appends each answer, so that a test sees order and repeats as well as content. It holds this,
  // so a callback left waiting must not be called once the fixture is gone.
  const HXSdk::TextCallback note = [this](const Text& text) { answers.push_back(text.value_or("(none)")); };
};

using SdkStartTest = EngineTest;

TEST_F(SdkStartTest, WithTheSdkOffNothingIsCreatedBoundOrAsked) {
  RecordingJava& java = RecordingJava::Install();
  // A stored state for the camera permission, there before Init, so that the query below has
  // something to find although the SDK is off.
  Preferences::SetInt("android.permission.CAMERA", 2);
  SDKManager::Init(false);
  SDKManager::GetPostNotificationsPermissionState();
  HXSdk::InitShopInfo("{}");
  Step();
  EXPECT_FALSE(SceneObject::Find("SDKManager"));
  EXPECT_THAT(java.calls, IsEmpty());
  EXPECT_EQ(SDKManager::GetPermissionState(PermissionType::Camera), PermissionState::NotAllow);
  EXPECT_EQ(Logged("请求权限"), 0);
  // The shop call still writes its log line with the SDK off; what it must not do is reach Java.
  EXPECT_EQ(Logged("初始化商品{}"), 1);
}

TEST_F(SdkStartTest, TheReceiverAsksForBothPermissionsBeforeTheAdsAreInitialised) {
  Resources::Add("ChannelConfig.json", "{}");
  Resources::Add("ChannelSDKConfig.json", R"({"applovin_SDK_Key": "k", "reward_unit_id": "", "banner_unit_id": "",
                                              "insert_unit_id": "", "native_unit_id": ""})");
  RecordingJava& java = RecordingJava::Install();
  // Java calls and log lines go into one list, because the order between the two kinds is what is
  // being checked.
  std::vector<std::string> trace;
  java.onCall = [&](const RecordingJava::Call& call) { trace.push_back(call.method); };
  const ListenerId hook = Log::AddHook([&](const std::string& message, auto...) {
    if (message.starts_with("请求权限")) trace.push_back(message);
  });

  SDKManager::Init(true);
  // Init alone makes a single Java call, which passes the name of the object that replies are to
  // be sent to. The permissions and the ads wait for the step that follows.
  EXPECT_THAT(trace, ElementsAre("Init"));
  EXPECT_EQ(std::get<Text>(java.calls.at(0).arguments.at(0)), "SDKManager");
  Step();
  // The hook holds a reference to trace, so it has to go before that local does.
  Log::RemoveHook(hook);
  EXPECT_THAT(trace, ElementsAre("Init", "请求权限android.permission.INTERNET",
                                 "请求权限android.permission.POST_NOTIFICATIONS", "InitAds", "setCommonReportInfo"));
}

TEST_F(SdkStartTest, TheSettingsAreLookedForUntilFoundAndThenReadOnce) {
  // A failed lookup is logged and gives null but is not remembered, or the settings added next
  // would never be found.
  EXPECT_EQ(HXSdk::GetSDKConfig(), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("没有找到ChannelSDKConfig"));
  Resources::Add("ChannelSDKConfig.json", R"({"hx_product": 12, "banner_unit_id": null, "extra": "x"})");
  // A number is given as text, 12 as "12". This first success also fixes the settings: the
  // resource is replaced on the next line, yet "extra", which only the earlier text has, is still
  // there.
  EXPECT_EQ(HXSdk::RequireSDKConfig("hx_product"), "12");
  Resources::Add("ChannelSDKConfig.json", R"({"hx_product": "changed"})");
  EXPECT_EQ(HXSdk::GetSDKConfig()->at("extra"), "x");
  // A key that is present but null fails just as one that is absent does.
  EXPECT_ERROR(HXSdk::RequireSDKConfig("banner_unit_id"), "ChannelSDKConfig");
  EXPECT_ERROR(HXSdk::RequireSDKConfig("reward_unit_id"), "reward_unit_id");
}

TEST_F(BridgeTest, WithTheSdkOffOnlyTheWhiteListAnswers) {
  // The fixture has started with the SDK on, so it is switched off here and the calls recorded
  // during start-up are dropped; the check for no calls then covers only what follows.
  SDKManager::m_UseSdk = false;
  java.calls.clear();
  HXSdk::Login(1, note);
  HXSdk::BuyItem("coins", nullptr, "");
  HXSdk::ReqGameConfigData("", note);
  Reply("OnLoginCallBack", kAccount);
  EXPECT_THAT(answers, ElementsAre(R"({"white" : "true"})"));
  EXPECT_TRUE(HXSdk::isWhite && !HXSdk::IsInPay && java.calls.empty());
}

TEST_F(BridgeTest, TheWhiteListReplyDecidesOrLeavesEverythingAsItWas) {
  // The second value is what the reply decides; an empty one marks a reply that cannot be
  // understood, which must change nothing and answer no one. Text counts in any letter case and a
  // number by being non-zero, so 0.5 is true. A missing key or an empty reply means false, but an
  // explicit null decides nothing.
  const std::vector<std::pair<Text, std::optional<bool>>> rows = {{R"({"white": true})", true},
                                                                  {R"({"white": "TRUE"})", true},
                                                                  {R"({"white": 0.5})", true},
                                                                  {R"({"white": 0})", false},
                                                                  {R"({"white": "False"})", false},
                                                                  {"{}", false},
                                                                  {"", false},
                                                                  {std::nullopt, false},
                                                                  {R"({"white": null})", {}},
                                                                  {R"({"white": "yes"})", {}},
                                                                  {R"({"white": "true\u0000"})", {}},
                                                                  {"[true]", {}},
                                                                  {"<html>", {}}};
  for (const auto& [reply, isWhite] : rows) {
    SCOPED_TRACE(reply.value_or("none"));
    answers.clear();
    // Starts from the opposite of the expected value, so that a reply which changes nothing cannot
    // pass as one that decides. For undecided rows it starts as true and must stay true.
    HXSdk::isWhite = !isWhite.value_or(false);
    HXSdk::ReqGameConfigData("", note);
    Reply("OnReqGameConfig", reply);
    EXPECT_EQ(HXSdk::isWhite, isWhite.value_or(true));
    EXPECT_EQ(answers.empty(), !isWhite);
    // Shows whether the callback was still waiting. After a reply that decided, it is used up and
    // the count stays at 1; after one that did not, this second reply answers it and the count
    // goes from 0 to 1.
    Reply("OnReqGameConfig", "{}");
    EXPECT_EQ(answers.size(), 1U);
  }
}

TEST_F(BridgeTest, APurchaseMadeInsideACallbackIsDelivered) {
  const auto paid = [&](bool succeeded, const Text& text) { note(fmt::format("{} {}", succeeded, *text)); };
  // The first purchase must stop being pending before its callback runs, or the one made inside it
  // would be dropped like "dropped", which is asked for while "first" is out. Unreadable text
  // leaves "second" waiting, so the failure after it is the one delivered, and the final reply
  // finds nobody. That makes two pay calls, for "first" and "second".
  HXSdk::BuyItem(
      "first", [&](bool, const Text&) { HXSdk::BuyItem("second", paid, ""); }, "");
  HXSdk::BuyItem("dropped", paid, "");
  Reply("OnPayCallBack", R"({"result": 1, "itemId": "first"})");
  Reply("OnPayCallBack", "rubbish");
  Reply("OnPayCallBack", R"({"result": 2, "errorCode": "E1", "errorDes": "timeout"})");
  Reply("OnPayCallBack", R"({"result": 1, "itemId": "unasked"})");
  EXPECT_THAT(answers, ElementsAre("false E1,timeout"));
  EXPECT_EQ(java.Count("pay"), 2);
}

TEST_F(BridgeTest, APurchaseThatCannotBeSentLeavesNothingPending) {
  // This callback is answered by the same OnPayCallBack message as a purchase. It is registered
  // first, to show that a purchase which fails to go out neither replaces it nor leaves its own
  // callback behind.
  HXSdk::CheckPayInfo([&](bool succeeded, const Text& text) { note(fmt::format("{} {}", succeeded, *text)); });
  java.onCall = [](const RecordingJava::Call& call) {
    if (call.method == "pay") throw JavaError("no item");
  };
  EXPECT_ERROR(HXSdk::BuyItem(
                   "coins", [](bool, const Text&) { FAIL() << "never sent"; }, ""),
               "no item");
  EXPECT_FALSE(HXSdk::IsInPay);
  Reply("OnPayCallBack", R"({"result": 1, "itemId": "pending"})");
  EXPECT_THAT(answers, ElementsAre("true pending"));
}

TEST_F(BridgeTest, CallbacksAreOneShotButForGameControl) {
  HXSdk::GetGameControl(note);
  // Registers again from inside its own callback, so the slot must be emptied before the call;
  // emptying it afterwards would throw the new callback away.
  HXSdk::GetServerTime([&](const Text&) { HXSdk::GetServerTime(note); });
  // Reward and insert ads share one waiting callback, so the insert ad below takes this one's
  // place.
  HXSdk::PlayRewardAd("", [](const Text&) { FAIL() << "replaced"; });
  HXSdk::PlayInsertAd("", note);
  HXSdk::RequestPostNotificationsPermissionState([&](bool it) { note(it ? "granted" : "denied"); });
  HXSdk::CheckPostNotificationsPermissionState([&](bool it) { note(it ? "on" : "off"); });
  for (const char* text : {"1", "2", "3"}) {
    for (const char* receiver : {"OnGetGameControl", "ResServerTime", "OnAdsCallBack", "OnRequestPostNotifications",
                                 "OnCheckPostNotificationsPermissionState"}) {
      Reply(receiver, text);
    }
  }
  // Round 1 gives "1" for game control, nothing for server time, which only registers again, then
  // "1" for the ad, "granted" and "on". Round 2 gives "2" for game control and "2" for the renewed
  // server time. Round 3 gives only game control's "3", and the server time reply, with no
  // callback left, is logged once.
  EXPECT_THAT(answers, ElementsAre("1", "1", "granted", "on", "2", "2", "3"));
  EXPECT_EQ(Logged("没有注册或已移除回调 ReqServerTime"), 1);
}

TEST_F(BridgeTest, AnAccountSwitchAfterAnotherDevicesLoginIsAnsweredOnceAndEarly) {
  // Raises the flag for a login on another device; the text of the message plays no part.
  Reply("ResObserveAccountLoginOtherDeviceBlock", "ignored");
  HXSdk::TryToChangeAccount([&](const Text&) {
    // Runs while the first reply is being handled, before its account is stored: there is no user
    // yet and the flag is already down. The callback registered here must wait for the next reply
    // and not be given this one as well.
    EXPECT_FALSE(HXSdk::HXUserInfo || HXSdk::IsAccountLoginOtherDeviceBlock);
    note("first");
    HXSdk::TryToChangeAccount(note);
  });
  Reply("ResTryToChangeAccount", kAccount);
  EXPECT_THAT(answers, ElementsAre("first"));
  Reply("ResTryToChangeAccount", R"({"errCode": 5})");
  EXPECT_THAT(answers, ElementsAre("first", R"({"errCode": 5})"));
  // This id can only come from the first reply, as the second carries no account. So the account
  // is still stored after the early answer.
  EXPECT_EQ(HXSdk::HXUserInfo->userId, 5);
}

TEST_F(BridgeTest, SecretsReachTheCallbacksAndNeverTheLogOrAFailure) {
  struct Row {
    const char* reply;
    bool decodes;
  };
  // An account that does not decode cannot tell its secrets from the rest, so each of those holds one everywhere.
  const std::vector<Row> rows = {
      {kAccount, true},
      {R"({"errCode": 5, "user_json": "{\"userId\": \"SECRET\", \"token\": \"SECRET\"}"})", true},
      {R"({"token": "SECRET)", false},
      {R"({"errCode": "SECRET)", false},
      {R"("SECRET")", false},
      {R"({"user_json": "{\"token\": SECRET}"})", false},
      {R"({"errCode": "SECRET", "errDes": "SECRET", "user_json": "SECRET"})", false},
      {R"({"user_json": {"token": "SECRET"}})", false},
      {R"({"user_json": "{\"userId\": \"SECRET\", \"email\": \"SECRET\", \"token\": \"SECRET\"}"})", false},
      {R"({"user_json": "{\"customData\": {\"IDFA\": 1}, \"nickname\": \"SECRET\"}"})", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reply);
    const int leaks = Logged("SECRET");
    // Called directly and not through Reply, so that a failure reaches the test and its own text
    // can be searched for the secret.
    for (const auto handler : {HXSdk::InitCallBack, HXSdk::OnLoginCallBack, HXSdk::OnLogoutCallBack}) {
      try {
        handler(row.reply);
        EXPECT_TRUE(row.decodes);
      } catch (const std::exception& failure) {
        EXPECT_FALSE(row.decodes);
        EXPECT_THAT(failure.what(), Not(HasSubstr("SECRET")));
      }
    }
    EXPECT_EQ(Logged("SECRET"), leaks);
  }
  // Three handlers times eight rows that fail gives 24 lines, and three times the two rows that
  // decode gives 6 masked ones.
  EXPECT_EQ(Logged("解析SDK用户信息失败"), 3 * 8);
  EXPECT_EQ(Logged(kMasked), 3 * 2) << "a reply that decodes is logged, masked, in both lines";

  HXSdk::Login(1, note);
  Reply("OnLoginCallBack", kAccount);
  Reply("OnGetFirebaseMsgToken", "SECRET");
  EXPECT_EQ(Logged("SECRET"), 0);
  EXPECT_THAT(answers, ElementsAre(kAccount));
  EXPECT_EQ(HXSdk::fireBaseMsgToken, "SECRET");
  // The account's own JSON carries its secrets unmasked, so masking belongs to logging and text
  // from ToJson must not be logged as it is.
  EXPECT_THAT(HXSdk::HXUserInfo->ToJson(),
              testing::AllOf(StartsWith(R"({"loginType":null,"email":null,)"),
                             testing::EndsWith(R"("token":"SECRET","pubParams":{"deviceId":"","androidId":"",)"
                                               R"("channelCode":""},"customData":null,"loginData":"SECRET"})")));
}

TEST_F(BridgeTest, EveryLoggedReplyHidesItsCredentialsWhileTheCallbacksGetThemWhole) {
  struct Row {
    const char* receiver;
    std::string reply;
    /// What the log must show of the reply, so that it is not simply left out.
    std::string shown;
    /// What the callback gets, if it is called: "raw" for the reply itself.
    std::optional<std::string> answer;
  };
  const std::string kRaw = "raw";
  // Credentials are known by key in any letter case and with or without separators, as in Token,
  // ACCESS_TOKEN and session-id, and an object or list under such a key is hidden whole. They are
  // also found in JSON inside strings, in broken JSON, in URL parameters and in header lines.
  // Replies of the wrong form are logged only by their length: "purchaseToken=SECRET" becomes "20
  // bytes".
  const std::vector<Row> rows = {
      {"InitCallBack",
       R"({"errCode": 0, "password": "SECRET", "user_json": "{\"userId\": 1, \"accessToken\": \"SECRET\", )"
       R"(\"nickname\": \"SEEN\"}"})",
       "SEEN",
       {}},
      {"OnLoginCallBack",
       R"({"errCode": 0, "user_json": "{\"Token\": \"SECRET\", \"customData\": {\"sessionKey\": \"SECRET\", )"
       R"(\"IDFA\": \"SEEN\"}}"})",
       "SEEN", kRaw},
      {"OnLogoutCallBack",
       R"({"errCode": 0, "refresh_token": "SECRET", "user_json": "{\"pubParams\": {\"ACCESS_TOKEN\": \"SECRET\", )"
       R"(\"deviceId\": \"SEEN\"}}"})",
       "SEEN", kRaw},
      {"OnUnregisterCallBack", R"({"errCode": 7, "errDes": "SEEN", "auth": {"user": "SECRET"}})", "SEEN", kRaw},
      {"ResTryToChangeAccount",
       R"({"errCode": 0, "credentials": ["SECRET"], "user_json": "{\"loginData\": \"SECRET\", \"email\": \"SEEN\"}"})",
       "SEEN", kRaw},
      {"OnPayCallBack",
       R"({"result": 1, "itemId": "SEEN", "purchaseToken": "SECRET", "receipt": {"SignData": "SECRET"}})", "SEEN",
       "true SEEN"},
      {"OnPayCallBack", R"({"result": "SECRET", "itemId": "SEEN"})", "(38 bytes, not a purchase reply)", {}},
      {"OnPayCallBack", "purchaseToken=SECRET", "(20 bytes, not a purchase reply)", {}},
      {"OnPayInfoCallBack", R"({"coins": "SEEN", "signature": "SECRET"})", "SEEN", "coins=SEEN signature=SECRET"},
      {"OnABTestingCallBack",
       R"({"groups": [{"name": "SEEN", "session-id": "SECRET"}, [{"apiKey": "SECRET"}]]})",
       "SEEN",
       {}},
      {"OnGetShopItemPolicy", R"([{"item": "SEEN", "clientSecret": "SECRET"}])", "SEEN", kRaw},
      {"OnReadCloudData",
       R"({"save": "{\"level\": \"SEEN\", \"authCode\": \"SECRET\", \"more\": \"[{\\\"pwd\\\": \\\"SECRET\\\"}]\"}"})",
       "SEEN", kRaw},
      {"OnReadCloudData", R"({"level": "SEEN", "save": "{\"token\": SECRET"})", R"({\"token\": ***")", kRaw},
      {"OnReadCloudData", R"json({"msg": "declined: {\"token\": \"SECRET\"} (retry later)"})json",
       R"json("declined: {\"token\": \"***\"} (retry later)")json", kRaw},
      {"OnReadCloudData", R"({"msg": "declined [E42]: {\"token\": \"SECRET\"}"})",
       R"("declined [E42]: {\"token\": \"***\"}")", kRaw},
      {"OnReadCloudData", R"({"msg": "tried {\"ticket\": \"SECRET\"} and {\"pwd\": \"SECRET\"}"})",
       R"("tried {\"ticket\": \"***\"} and {\"pwd\": \"***\"}")", kRaw},
      {"OnReadCloudData", R"({"url": "https://example.com/cb?token=SECRET&lang=SEEN"})", "token=***&lang=SEEN", kRaw},
      {"OnReadCloudData",
       R"({"request": "Authorization: Bearer SECRET\nCookie: theme=dark; sid=SECRET\nAccept: SEEN"})",
       R"(Authorization: ***\nCookie: ***\nAccept: SEEN)", kRaw},
      {"OnPayCallBack",
       R"json({"result": 2, "errorCode": "E7", "errorDes": "not acknowledged: {\"purchaseToken\": \"SECRET\"} (code 7)"})json",
       R"json(E7not acknowledged: {"purchaseToken": "***"} (code 7))json",
       R"json(false E7,not acknowledged: {"purchaseToken": "SECRET"} (code 7))json"},
      {"OnPayCallBack",
       R"({"result": 2, "errorCode": "E8", "errorDes": "sent \"purchaseToken\": \"SECRET\", \"itemId\": \"SEEN\""})",
       R"(E8sent "purchaseToken": "***", "itemId": "SEEN")",
       R"(false E8,sent "purchaseToken": "SECRET", "itemId": "SEEN")"},
      {"OnPayCallBack", R"({"result": 2, "errorCode": "token=SECRET", "errorDes": "SEEN"})", "SEEN",
       "false token=SECRET,SEEN"},
      {"OnReqGameConfig", R"({"white": "true", "Session_Ticket": "SECRET", "note": "SEEN"})", "SEEN", kRaw},
      {"OnReqGameConfig", "<html>SECRET</html>", "OnReqGameConfig(19 bytes, not JSON)", {}},
      {"OnAdsCallBack", R"({"unit": "SEEN", "rewardTicket": "SECRET"})", "SEEN", kRaw},
      {"OnAdsCallBack", "rewarded SECRET", "OnAdsCallBack:(15 bytes, not JSON)", kRaw},
      {"OnGetFirebaseMsgToken", "SECRET", "OnGetFirebaseMsgToken:***", {}},
  };
  const auto paid = [&](bool succeeded, const Text& text) { note(fmt::format("{} {}", succeeded, *text)); };
  const auto priced = [&](const std::map<std::string, Text>& prices) {
    std::vector<std::string> entries;
    for (const auto& [item, price] : prices) entries.push_back(item + "=" + *price);
    note(fmt::format("{}", fmt::join(entries, " ")));
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reply);
    answers.clear();
    // Every callback is registered anew for each row, so an answer from the wrong receiver would
    // show up as an extra entry.
    HXSdk::Login(1, note);
    HXSdk::Logout(note);
    HXSdk::Unregister(note);
    HXSdk::TryToChangeAccount(note);
    HXSdk::PlayRewardAd("", note);
    HXSdk::BuyItem("coins", paid, "");
    HXSdk::GetPayPriceInfo(priced);
    HXSdk::ShopItemPolicy(1, "", note);
    HXSdk::ReadData(note);
    HXSdk::ReqGameConfigData("", note);
    const int leaks = Logged("SECRET");
    // Earlier rows have logged SEEN already, so only a rise in the count proves that this reply
    // was logged.
    const int shown = Logged(row.shown);

    Reply(row.receiver, row.reply);
    EXPECT_EQ(Logged("SECRET"), leaks) << "neither the reply nor the failure that it causes is logged whole";
    EXPECT_GT(Logged(row.shown), shown);
    if (row.answer) {
      EXPECT_THAT(answers, ElementsAre(row.answer == kRaw ? row.reply : *row.answer));
    } else {
      EXPECT_THAT(answers, IsEmpty());
    }
    // Rows that send no valid purchase reply leave the purchase open, and the next row's BuyItem
    // would then be dropped.
    HXSdk::IsInPay = false;
  }
}

TEST_F(BridgeTest, AnAccountsLoginDataAndAFailedPurchasesDescriptionStayOutOfTheLog) {
  // No callback is waiting for these replies, which must be masked all the same. The login data is
  // hidden both beside the account and inside its customData.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"OnLoginCallBack", R"({"errCode": 0, "loginData": "SECRET", "user_json": "{\"userId\": 1}"})"},
      {"OnLoginCallBack",
       R"({"errCode": 0, "user_json": "{\"userId\": 1, \"customData\": {\"loginData\": \"SECRET\"}}"})"},
      {"OnPayCallBack", R"({"result": 2, "errorCode": "E1", "errorDes": "{\"purchaseToken\": \"SECRET\"}"})"},
  };
  for (const auto& [receiver, reply] : rows) {
    SCOPED_TRACE(reply);
    const int leaks = Logged("SECRET");
    Reply(receiver, reply);
    EXPECT_EQ(Logged("SECRET"), leaks);
  }
}

/// A host may put the purchase that failed into the description, after words of its own.
TEST_F(BridgeTest, APurchaseQuotedInAFailuresDescriptionKeepsItsTokenOutOfTheLog) {
  Reply("OnPayCallBack",
        R"({"result": 2, "errorCode": "E1", "errorDes": "not acknowledged: {\"purchaseToken\": \"SECRET\"}"})");
  EXPECT_EQ(Logged("SECRET"), 0);
}

/// A cloud save is whatever the game stored, so a string in it may open like JSON and nest as deeply as anyone likes.
TEST_F(BridgeTest, AStringInAReplyThatOpensLikeJsonIsLoggedAsItCame) {
  // Balanced brackets make this valid JSON 100,000 levels deep, so masking that went one call
  // deeper per level could exhaust the stack.
  const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
  const std::string reply =
      fmt::format(R"({{"save": "{}", "note": "[BillingClient] declined: token=SECRET"}})", nested);
  HXSdk::ReadData(note);
  Reply("OnReadCloudData", reply);
  // The nested text comes through unchanged, and the note, which opens with a bracket but is not
  // JSON, still has its token masked.
  EXPECT_EQ(Logged(nested + R"(", "note": "[BillingClient] declined: token=***"})"), 1);
  EXPECT_THAT(answers, ElementsAre(reply));
}

TEST_F(BridgeTest, AFailureOfCrashReportingIsNotReportedAgain) {
  // Every call to the host fails, including the one that reports an error. If that failure were
  // reported in turn, the count would pass 2 or never stop growing; the warning adds nothing to
  // it.
  java.onCall = [](const auto&) { throw JavaError("the host is down"); };
  Log::Warning("harmless");
  Log::Error("first");
  Log::Error("second");
  EXPECT_EQ(java.Count("firebaseRecordException"), 2);
}

TEST_F(BridgeTest, EventsGoToTheirTargetsWithTheirValues) {
  for (const auto& [name, mask] : {std::pair("First_open", "3"), {"first_purchase", "7"}, {"level_complete_1", "1"}}) {
    HXDataReporter::SendEvent(name);
    EXPECT_EQ(LastArgument(2), mask) << name;
  }
  HXDataReporter::OnFirstCompleteLevel(10106);
  HXDataReporter::OnCompleteChapter(4);
  // Only the latest call is looked at, so this must hold after both the level and the chapter have
  // been reported.
  EXPECT_EQ(LastArgument(0), "level_complete_6");

  HXDataReporter::SendEvent("e", "status", HXDataReporterParam::StatusEnum::Fail, "desc", std::nullopt);
  // Names and values alternate in the arguments and keep their order. An enum is written as its
  // number and a missing text as null, not left out.
  EXPECT_EQ(LastArgument(1), "{\n  \"status\": 2,\n  \"desc\": null\n}");
  HXDataReporter::SendRechargeEvent("p1", 4.99F, 2);
  // The float must be written by its short form: 4.99F widened to a double would print as about
  // 4.98999977.
  EXPECT_THAT(LastArgument(0), StartsWith("{\n  \"czAction\": \"2\",\n  \"result\": 1,\n  \"amount\": 4.99,\n"));

  HXSdk::ResVersion = "1.0.1";
  HXDataReporter::InitGameInfo("role", std::nullopt, 1, 2);
  HXDataReporter::OnRoleLevelChange(9);
  // The level change sends the whole role again, with level 9 in place of the 1 given at first and
  // the other values kept; a missing server id is written as null.
  EXPECT_EQ(LastArgument(0), R"({"role_id":"role","server_id":null,"role_level":9,"VIP":2,"system":"","device":"",)"
                             R"("device_id":"","resVersion":"1.0.1","HXAppType":0})");
}

}  // namespace
}  // namespace tests
