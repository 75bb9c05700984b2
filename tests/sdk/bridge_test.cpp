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

constexpr const char* kAccount =
    R"({"errCode": 0, "user_json": "{\"userId\": 5, \"token\": \"SECRET\", \"loginData\": \"SECRET\", \"customData\": null}"})";

class BridgeTest : public EngineTest {
 protected:
  BridgeTest() {
    Resources::Add("ChannelConfig.json", "{}");
    Resources::Add("ChannelSDKConfig.json", R"({"applovin_SDK_Key": "", "reward_unit_id": "", "banner_unit_id": "",
                                                "insert_unit_id": "", "native_unit_id": ""})");
    SDKManager::Init(true);
    Step();
  }

  static void Reply(const std::string& receiver, const Text& text) {
    SceneObject::SendMessage("SDKManager", receiver, text);
    Step();
  }

  std::string LastArgument(std::size_t index) const {
    const JavaValue& value = java.calls.back().arguments.at(index);
    return value.index() == 0 ? std::get<Text>(value).value_or("(none)") : std::to_string(std::get<int>(value));
  }

  RecordingJava& java = RecordingJava::Install();
  std::vector<std::string> answers;
  const HXSdk::TextCallback note = [this](const Text& text) { answers.push_back(text.value_or("(none)")); };
};

using SdkStartTest = EngineTest;

TEST_F(SdkStartTest, WithTheSdkOffNothingIsCreatedBoundOrAsked) {
  RecordingJava& java = RecordingJava::Install();
  Preferences::SetInt("android.permission.CAMERA", 2);
  SDKManager::Init(false);
  SDKManager::GetPostNotificationsPermissionState();
  HXSdk::InitShopInfo("{}");
  Step();
  EXPECT_FALSE(SceneObject::Find("SDKManager"));
  EXPECT_THAT(java.calls, IsEmpty());
  EXPECT_EQ(SDKManager::GetPermissionState(PermissionType::Camera), PermissionState::NotAllow);
  EXPECT_EQ(Logged("请求权限"), 0);
  EXPECT_EQ(Logged("初始化商品{}"), 1);
}

TEST_F(SdkStartTest, TheReceiverAsksForBothPermissionsBeforeTheAdsAreInitialised) {
  Resources::Add("ChannelConfig.json", "{}");
  Resources::Add("ChannelSDKConfig.json", R"({"applovin_SDK_Key": "k", "reward_unit_id": "", "banner_unit_id": "",
                                              "insert_unit_id": "", "native_unit_id": ""})");
  RecordingJava& java = RecordingJava::Install();
  std::vector<std::string> trace;
  java.onCall = [&](const RecordingJava::Call& call) { trace.push_back(call.method); };
  const ListenerId hook = Log::AddHook([&](const std::string& message, auto...) {
    if (message.starts_with("请求权限")) trace.push_back(message);
  });

  SDKManager::Init(true);
  EXPECT_THAT(trace, ElementsAre("Init"));
  EXPECT_EQ(std::get<Text>(java.calls.at(0).arguments.at(0)), "SDKManager");
  Step();
  Log::RemoveHook(hook);
  EXPECT_THAT(trace, ElementsAre("Init", "请求权限android.permission.INTERNET",
                                 "请求权限android.permission.POST_NOTIFICATIONS", "InitAds", "setCommonReportInfo"));
}

TEST_F(SdkStartTest, TheSettingsAreLookedForUntilFoundAndThenReadOnce) {
  EXPECT_EQ(HXSdk::GetSDKConfig(), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("没有找到ChannelSDKConfig"));
  Resources::Add("ChannelSDKConfig.json", R"({"hx_product": 12, "banner_unit_id": null, "extra": "x"})");
  EXPECT_EQ(HXSdk::RequireSDKConfig("hx_product"), "12");
  Resources::Add("ChannelSDKConfig.json", R"({"hx_product": "changed"})");
  EXPECT_EQ(HXSdk::GetSDKConfig()->at("extra"), "x");
  EXPECT_ERROR(HXSdk::RequireSDKConfig("banner_unit_id"), "ChannelSDKConfig");
  EXPECT_ERROR(HXSdk::RequireSDKConfig("reward_unit_id"), "reward_unit_id");
}

TEST_F(BridgeTest, WithTheSdkOffOnlyTheWhiteListAnswers) {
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
    HXSdk::isWhite = !isWhite.value_or(false);
    HXSdk::ReqGameConfigData("", note);
    Reply("OnReqGameConfig", reply);
    EXPECT_EQ(HXSdk::isWhite, isWhite.value_or(true));
    EXPECT_EQ(answers.empty(), !isWhite);
    Reply("OnReqGameConfig", "{}");
    EXPECT_EQ(answers.size(), 1U);
  }
}

TEST_F(BridgeTest, APurchaseMadeInsideACallbackIsDelivered) {
  const auto paid = [&](bool succeeded, const Text& text) { note(fmt::format("{} {}", succeeded, *text)); };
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
  HXSdk::GetServerTime([&](const Text&) { HXSdk::GetServerTime(note); });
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
  EXPECT_THAT(answers, ElementsAre("1", "1", "granted", "on", "2", "2", "3"));
  EXPECT_EQ(Logged("没有注册或已移除回调 ReqServerTime"), 1);
}

TEST_F(BridgeTest, AnAccountSwitchAfterAnotherDevicesLoginIsAnsweredOnceAndEarly) {
  Reply("ResObserveAccountLoginOtherDeviceBlock", "ignored");
  HXSdk::TryToChangeAccount([&](const Text&) {
    EXPECT_FALSE(HXSdk::HXUserInfo || HXSdk::IsAccountLoginOtherDeviceBlock);
    note("first");
    HXSdk::TryToChangeAccount(note);
  });
  Reply("ResTryToChangeAccount", kAccount);
  EXPECT_THAT(answers, ElementsAre("first"));
  Reply("ResTryToChangeAccount", R"({"errCode": 5})");
  EXPECT_THAT(answers, ElementsAre("first", R"({"errCode": 5})"));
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
  EXPECT_EQ(Logged("解析SDK用户信息失败"), 3 * 8);
  EXPECT_EQ(Logged(kMasked), 3 * 2) << "a reply that decodes is logged, masked, in both lines";

  HXSdk::Login(1, note);
  Reply("OnLoginCallBack", kAccount);
  Reply("OnGetFirebaseMsgToken", "SECRET");
  EXPECT_EQ(Logged("SECRET"), 0);
  EXPECT_THAT(answers, ElementsAre(kAccount));
  EXPECT_EQ(HXSdk::fireBaseMsgToken, "SECRET");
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
      {"OnReadCloudData", R"({"level": "SEEN", "save": "{\"token\": SECRET"})", "(16 bytes, not JSON)", kRaw},
      {"OnReadCloudData", R"json({"msg": "declined: {\"token\": \"SECRET\"} (retry later)"})json",
       R"json("declined: {\"token\":\"***\"} (retry later)")json", kRaw},
      {"OnReadCloudData", R"({"msg": "declined [E42]: {\"token\": \"SECRET\"}"})",
       R"("declined [E42]: {\"token\":\"***\"}")", kRaw},
      {"OnReadCloudData", R"({"msg": "tried {\"ticket\": \"SECRET\"} and {\"pwd\": \"SECRET\"}"})",
       R"("tried {\"ticket\":\"***\"} and {\"pwd\":\"***\"}")", kRaw},
      {"OnReadCloudData", R"({"url": "https://example.com/cb?token=SECRET&lang=SEEN"})", "token=***&lang=SEEN", kRaw},
      {"OnReadCloudData",
       R"({"request": "Authorization: Bearer SECRET\nCookie: theme=dark; sid=SECRET\nAccept: SEEN"})",
       R"(Authorization: ***\nCookie: ***\nAccept: SEEN)", kRaw},
      {"OnPayCallBack",
       R"json({"result": 2, "errorCode": "E7", "errorDes": "not acknowledged: {\"purchaseToken\": \"SECRET\"} (code 7)"})json",
       R"json(E7not acknowledged: {"purchaseToken":"***"} (code 7))json",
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
    const int shown = Logged(row.shown);

    Reply(row.receiver, row.reply);
    EXPECT_EQ(Logged("SECRET"), leaks) << "neither the reply nor the failure that it causes is logged whole";
    EXPECT_GT(Logged(row.shown), shown);
    if (row.answer) {
      EXPECT_THAT(answers, ElementsAre(row.answer == kRaw ? row.reply : *row.answer));
    } else {
      EXPECT_THAT(answers, IsEmpty());
    }
    HXSdk::IsInPay = false;
  }
}

TEST(SecretMaskingTest, MasksMembersByTheWordsOfTheirNamesAtAnyDepth) {
  const std::vector<std::string> credentials = {
      "token",         "Token",     "accessToken",    "ACCESS_TOKEN", "refresh-token", "refresh_token", "accesstoken",
      "purchaseToken", "tokens",    "password",       "userPassword", "passwd",        "pwd",           "clientSecret",
      "sessionKey",    "sessionid", "Session Ticket", "ticket",       "key",           "KEYS",          "apiKey",
      "app_key",       "appkey",    "HTTPAuth",       "auth",         "oauth",         "Authorization", "authCode",
      "credentials",   "sign",      "SignData",       "signdata",     "md5Sign",       "sign2",         "signature",
      "signedData",    "receipt",   "x.receipts",     "jwt",          "idJwt",         "cookie",        "Set-Cookie",
      "cookies",       "bearer",    "bearerToken",    "otp",          "OTP",           "smsOtp",        "otp_code",
      "totp",          "hotp"};
  const std::vector<std::string> others = {
      "monkey",    "keyboard",   "design",       "signal",     "assign", "author",         "authority", "hockey",
      "keynote",   "signInDays", "sign_up_time", "isSignedIn", "userId", "nickname",       "passCount", "email",
      "IDFA",      "errDes",     "assignment",   "authorName", "signup", "signalStrength", "designer",  "hotpot",
      "footprint", "spotPrice",  "rootPath",     "hotPlug",    "notpaid"};
  for (const auto& [names, isCredential] : {std::pair(credentials, true), std::pair(others, false)}) {
    for (const std::string& name : names) {
      const std::string masked = MaskSecrets(fmt::format(R"({{"{}": "VALUE"}})", name));
      EXPECT_EQ(masked.find("VALUE") == std::string::npos, isCredential) << name << " gave " << masked;
    }
  }

  const std::vector<std::pair<Text, std::string>> replies = {
      {std::nullopt, ""},
      {"", ""},
      {"rewarded", "(8 bytes, not JSON)"},
      {R"({"a": [{"key": "x"}, 1, [{"sign": {"b": 2}}]], "b": null})",
       R"({"a":[{"key":"***"},1,[{"sign":"***"}]],"b":null})"},
      {R"({"token": null, "password": "", "pwd": 0})", R"({"token":null,"password":"","pwd":"***"})"},
      {R"({"s": " {\"pwd\": 1}", "n": "5", "t": "[broken"})",
       R"json({"s":" {\"pwd\":\"***\"}","n":"5","t":"(7 bytes, not JSON)"})json"},
      {R"({"isAuthorized": true, "signed": false, "d": "declined: {\"sign\": \"x\"}", "e": "[E1] timeout"})",
       R"json({"isAuthorized":true,"signed":false,"d":"declined: {\"sign\":\"***\"}","e":"(12 bytes, not JSON)"})json"},
      {R"("{\"secret\": 2}")", R"("{\"secret\":\"***\"}")"},
      // JSON anywhere in a string, as many times as it comes; one that opens like JSON and is not leaves its length.
      {R"json({"d": "declined: {\"token\": \"x\"} (retry later)", "e": "[E42] declined: {\"pwd\": \"x\"}",
               "f": "{\"sign\": 1} and {\"n\": [2]} then [3, {\"key\": 4}]"})json",
       R"json({"d":"declined: {\"token\":\"***\"} (retry later)","e":"(28 bytes, not JSON)",)json"
       R"json("f":"{\"sign\":\"***\"} and {\"n\": [2]} then [3,{\"key\":\"***\"}]"})json"},
      // In free text, what follows a credential's name and a colon or an equals sign.
      {R"json({"u": "https://a.example/cb?access_token=abc&lang=en", "h": "Authorization: Bearer abc.def",
               "c": "Cookie: theme=dark; sid=abc\nAccept: */*", "p": "sent \"purchaseToken\": \"a\\\"b\", \"itemId\": \"x\"",
               "q": "saved {\"save\": \"{\\\"pwd\\\": \\\"abc\\\"}\""})json",
       R"json({"u":"https://a.example/cb?access_token=***&lang=en","h":"Authorization: ***",)json"
       R"json("c":"Cookie: ***\nAccept: */*","p":"sent \"purchaseToken\": \"***\", \"itemId\": \"x\"",)json"
       R"json("q":"saved {\"save\": \"{\\\"pwd\\\": \\\"***\\\"}\""})json"},
      {R"({"v": "token=null&pwd=&auth: true, secret: \"\" and jwt=false"})",
       R"({"v":"token=null&pwd=&auth: true, secret: \"\" and jwt=false"})"},
      // A value ends at the full-width punctuation of Chinese text, which has no blanks.
      {R"({"v": "支付失败，token：x，订单号：GPA.1234"})", R"({"v":"支付失败，token：***，订单号：GPA.1234"})"},
      // A dotted name whose credential stands before its last dot, with a value of few digits.
      {R"({"v": "session.id:48213, otp.code:4821"})", R"({"v":"session.id:***, otp.code:***"})"},
  };
  for (const auto& [reply, logged] : replies) EXPECT_EQ(MaskSecrets(reply), logged) << reply.value_or("(none)");
}

/// What real hosts, libraries and servers write around a credential that is named in free text: other schemes of the
/// Authorization header, a quoted cookie, Ruby's and Python's printed values, a full-width colon, a value on the next
/// line, the escaped equals sign of Gson in a reply that was cut short, a scheme before the credential under another
/// name than Authorization, a return address or a payload that a query string holds percent-encoded, a list in a
/// query string, and an address used as a JSON member's name; a dotted property's name before a value that begins
/// with a digit, and a list's brackets percent-encoded, in lower case too, with an index or around a nested name. No
/// part of it may reach the log, neither from a string of a reply, nor from a failure's description, nor from a
/// member's name, even one that opens like JSON and is not.
TEST(SecretMaskingTest, NoPartOfACredentialNamedInFreeTextReachesTheLog) {
  const std::vector<std::string> texts = {
      "Authorization: Token SECRET",
      "Proxy-Authorization: Negotiate SECRET",
      R"(Set-Cookie: sid="SECRET"; Path=/; HttpOnly)",
      R"(https://a.example/cb?token=SE"CRET&lang=en)",
      R"(declined: {"token"=>"SECRET", "user"=>"x"})",
      R"(declined: {'token': b'SECRET'})",
      "支付失败，token：SECRET",
      "password:\n  SECRET",
      R"(not acknowledged: {"url":"https://a.example/cb?token\u003dSECRET)",
      "Authentication: Bearer SECRET",
      "Credentials{accessToken=Bearer SECRET, expiresIn=3600}",
      "return_url=https%3A%2F%2Fgame.example%2Fpaid%3Forder%3D7%26sign%3DSECRET",
      "payload=%7B%22purchaseToken%22%3A%22SECRET%22%7D",
      "tokens[]=SECRET&tokens[]=SECRET",
      R"(declined: {"https://a.example/cb?token=SECRET": 403})",
      "jwt.secret:4f9aSECRET",
      "https://a.example/cb?tokens%5B%5D=SECRET&lang=en",
      "user[tokens][]=SECRET",
      "tokens%5B0%5D=SECRET&tokens%5B1%5D=SECRET",
      "https://a.example/cb?tokens%5b%5d=SECRET&lang=en",
      "user%5Bpwd%5D=SECRET",
      "[E42] declined: token=SECRET",
  };
  for (const std::string& text : texts) {
    EXPECT_THAT(MaskSecretsWithin(text), Not(HasSubstr("CRET"))) << text;
    EXPECT_THAT(MaskSecrets(engine::CompactJson(engine::Json{{"msg", text}})), Not(HasSubstr("CRET"))) << text;
    EXPECT_THAT(MaskSecrets(engine::CompactJson(engine::Json{{text, 403}})), Not(HasSubstr("CRET"))) << text;
  }
}

/// What was logged readably stays so: plain replies, words, URLs, numbers, and JSON in a string that holds no secret.
TEST(SecretMaskingTest, OrdinaryRepliesComeOutAsTheyCame) {
  const std::vector<std::string> replies = {
      R"({"errCode":0,"errDes":"ok","user_json":"{\"userId\":5,\"nickname\":\"Ann\"}"})",
      R"({"result":2,"errorCode":"E7","errorDes":"Item unavailable: try again at 12:30, or later."})",
      R"({"url":"https://example.com/help?lang=en&page=2#top","mail":"ann@example.com"})",
      R"json({"note":"ratio 3:2, size=10; level: 12 (best = 14)","time":"2024-05-01T12:30:00Z"})json",
      R"({"msg":"a [b] c (d) {e} [1, 2","more":"declined: {\"code\":7}"})",
      R"({"msg":"retry after [1.50,2.00] s"})",
      R"json({"msg":"declined: {\"orderId\":123456789012345678901234567890} (code 7)"})json",
      R"({"price":4.5,"count":-3,"big":18446744073709551615,"list":[1,2.25,"x"],"ok":false,"none":null})",
      R"({"hotpot":1,"footprint":2,"spotPrice":3,"signInDays":4})",
      R"({"msg":"购买失败：请稍后再试","emoji":"🎉"})",
      R"json({"msg":"cannot reach https://auth.example.com:8443/login (timeout)"})json",
      R"(["a",{"b":[]},"key word","x=y"])",
      R"({"levels":{"[1-10]":"easy","[11-20]":"hard"}})",
  };
  for (const std::string& reply : replies) EXPECT_EQ(MaskSecrets(reply), reply);
}

/// Two members whose names are masked alike both reach the log.
TEST(SecretMaskingTest, NoMemberIsLostWhenNamesAreMaskedAlike) {
  for (const char* reply : {R"({"https://a.example/cb?token=A": 1, "https://a.example/cb?token=B": 2})",
                            R"({"{count} coins": "x", "{name} joined": "y"})"}) {
    EXPECT_EQ(engine::ParseJson(MaskSecrets(reply), "The log").size(), 2) << reply << " gave " << MaskSecrets(reply);
  }
  // Many of them, as a hostile reply may hold.
  engine::Json many = engine::Json::object();
  for (int i = 0; i < 3000; ++i) many[fmt::format("pwd={}", i)] = 0;
  EXPECT_EQ(engine::ParseJson(MaskSecrets(engine::CompactJson(many)), "The log").size(), 3000);
}

TEST_F(BridgeTest, AnAccountsLoginDataAndAFailedPurchasesDescriptionStayOutOfTheLog) {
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

TEST(SecretMaskingTest, NamesWrittenAsOneWordAndJsonEncodedTwiceAreMaskedToo) {
  std::vector<std::string> replies = {R"({"save": "\"{\\\"token\\\": \\\"SECRET\\\"}\""})"};
  for (const char* name : {"accesskey", "ACCESSKEY", "authkey", "signkey", "paysign", "authentication"}) {
    replies.push_back(fmt::format(R"({{"{}": "SECRET"}})", name));
  }
  for (const std::string& reply : replies) EXPECT_THAT(MaskSecrets(reply), Not(HasSubstr("SECRET"))) << reply;
}

TEST(SecretMaskingTest, APasswordWhoseNameSplitsTheWordIsMaskedToo) {
  for (const char* name : {"passWord", "PassWord", "pass_word", "PASS_WORD", "userPassWord", "passWd"}) {
    EXPECT_THAT(MaskSecrets(fmt::format(R"({{"{}": "SECRET"}})", name)), Not(HasSubstr("SECRET"))) << name;
  }
}

/// A host may put the purchase that failed into the description, after words of its own.
TEST_F(BridgeTest, APurchaseQuotedInAFailuresDescriptionKeepsItsTokenOutOfTheLog) {
  Reply("OnPayCallBack",
        R"({"result": 2, "errorCode": "E1", "errorDes": "not acknowledged: {\"purchaseToken\": \"SECRET\"}"})");
  EXPECT_EQ(Logged("SECRET"), 0);
}

/// A cloud save is whatever the game stored, so a string in it may nest as deeply as anyone likes.
TEST_F(BridgeTest, AStringInAReplyThatNestsTooDeeplyIsLoggedByItsLength) {
  const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
  const std::string reply = fmt::format(R"({{"save": "{}"}})", nested);
  HXSdk::ReadData(note);
  Reply("OnReadCloudData", reply);
  EXPECT_EQ(Logged("(200000 bytes"), 1);
  EXPECT_THAT(answers, ElementsAre(reply));
}

TEST_F(BridgeTest, AFailureOfCrashReportingIsNotReportedAgain) {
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
  EXPECT_EQ(LastArgument(0), "level_complete_6");

  HXDataReporter::SendEvent("e", "status", HXDataReporterParam::StatusEnum::Fail, "desc", std::nullopt);
  EXPECT_EQ(LastArgument(1), "{\n  \"status\": 2,\n  \"desc\": null\n}");
  HXDataReporter::SendRechargeEvent("p1", 4.99F, 2);
  EXPECT_THAT(LastArgument(0), StartsWith("{\n  \"czAction\": \"2\",\n  \"result\": 1,\n  \"amount\": 4.99,\n"));

  HXSdk::ResVersion = "1.0.1";
  HXDataReporter::InitGameInfo("role", std::nullopt, 1, 2);
  HXDataReporter::OnRoleLevelChange(9);
  EXPECT_EQ(LastArgument(0), R"({"role_id":"role","server_id":null,"role_level":9,"VIP":2,"system":"","device":"",)"
                             R"("device_id":"","resVersion":"1.0.1","HXAppType":0})");
}

}  // namespace
}  // namespace tests
