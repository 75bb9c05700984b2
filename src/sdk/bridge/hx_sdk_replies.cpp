/*
 * Receives the host's replies, updates the shared account, purchase and white-list state from them
 * and passes them to the callbacks that wait. Login, logout, unregister, pay, price and white-list
 * replies are decoded before their callback is taken out, so a malformed one throws and leaves it
 * pending. OnStringCallback serves the kinds that are told apart by number, whose callbacks lie in
 * a map.
 */
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/fields.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/secret_masking.h"
#include "sdk/reporting/hx_data_reporter.h"

namespace sdk {
namespace {

using engine::Fields;
using engine::Log;
using Kind = HXSdk::CallbackTypeEnum;

/// The slot is emptied first, so that a request made by the callback keeps its own for the next answer.
template <class Callback, class... Args>
void Answer(Callback& slot, const Args&... args) {
  // The callback lives in a temporary until the call ends, so it may fill the slot again while it
  // runs.
  engine::Notify(std::exchange(slot, nullptr), args...);
}

void LogReply(const std::string& prefix, const Text& text) { Log::Info(prefix + MaskSecrets(text)); }

// The names are indexed by the enum's values and must keep their order: GetLastDayRank is 5, the
// sixth name. A value outside the table makes at() throw.
std::string_view NameOf(Kind kind) {
  static constexpr std::array kNames = {"BindUserInfo",
                                        "UploadingRandInfo",
                                        "GetRankList",
                                        "GetRankArrayList",
                                        "GetBatchRankList",
                                        "GetLastDayRank",
                                        "ReqGetNewMail",
                                        "TryToChangeAccountWithSuccess",
                                        "ObserveAccountLoginOtherDeviceBlock",
                                        "ReqServerTime"};
  return kNames.at(static_cast<std::size_t>(kind));
}

// An empty reply or a missing "white" means false. Booleans, numbers and the two words are
// accepted: 2 and "TRUE" give true, 0 and "False" give false, while "1" as a string or a null is
// rejected.
bool IsWhite(const std::string& reply) {
  if (reply.empty()) return false;
  const Fields fields = Fields::Parse(reply, "The white-list reply");
  const engine::Json white = fields.Object().value("white", engine::Json(false));
  if (white.is_boolean()) return white.get<bool>();
  if (white.is_number()) return white != 0;
  // The whole text counts, whatever the locale: a C comparison would stop at an embedded NUL.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  const auto spells = [&](std::string_view word) {
    // Only the reply's letters are lowered, so the word passed in must be lower case. The type is
    // tested first because get would throw on anything but a string.
    return white.is_string() && std::ranges::equal(white.get<std::string>(), word, {}, lower);
  };
  if (!spells("true") && !spells("false")) fields.Reject("white", "a boolean");
  return spells("true");
}

}  // namespace

void HXSdk::RefreshUserInfo(const Text& result) {
  try {
    // Decoding comes before emplace, so a reply that cannot be read leaves the previous result in
    // place.
    const auto& login = HXLoginResult.emplace(sdk::HXLoginResult::FromJson(result));
    // A refused login is recorded above, but HXUserInfo keeps the account from before.
    if (login.errCode != 0) return;
    Log::Info("HXLoginResult.user_json:" + MaskSecrets<sdk::HXUserInfo>(login.user_json));
    HXDataReporter::RefreshSdkInfo(HXUserInfo.emplace(sdk::HXUserInfo::FromJson(login.user_json)));
  } catch (const std::exception& error) {
    Log::Error("解析SDK用户信息失败");
    Log::Exception(error);
    // Passed on so that OnAccountReply stops before it answers its callback.
    throw;
  }
}

void HXSdk::InitCallBack(const Text& result) {
  // After a login on another device, this reply also completes the account switch. The flag is
  // cleared and the entry taken out before the call, so the callback can register anew; it runs
  // before the reply is decoded.
  if (std::exchange(IsAccountLoginOtherDeviceBlock, false)) {
    if (auto entry = _callBackDic.extract(Kind::TryToChangeAccountWithSuccess)) Answer(entry.mapped(), result);
  }
  // Stored undecoded, so it holds the latest reply even if the next step throws.
  LoginResult = result;
  RefreshUserInfo(result);
  Log::Info("InitCallBack" + MaskSecrets<sdk::HXLoginResult>(result));
  HXDataReporter::SendEvent(HXDataReporterEvent::InitSuc);
}

// The state is refreshed first, so the callback already sees the new HXLoginResult. The slot is a
// reference, so answering empties the caller's own member.
void HXSdk::OnAccountReply(const std::string& logPrefix, TextCallback& slot, const Text& result) {
  Log::Info(logPrefix + MaskSecrets<sdk::HXLoginResult>(result));
  LoginResult = result;
  RefreshUserInfo(result);
  Answer(slot, result);
}

void HXSdk::OnLoginCallBack(const Text& result) { OnAccountReply("OnLoginCallBack:", _loginCallBack, result); }
void HXSdk::OnLogoutCallBack(const Text& result) { OnAccountReply("OnLogoutCallBack:", _logoutCallBack, result); }

void HXSdk::OnUnregisterCallBack(const Text& result) {
  OnAccountReply("OnUnregisterCallBack:", _unregisterCallBack, result);
}

void HXSdk::OnAdsCallBack(const Text& result) {
  LogReply("OnAdsCallBack:", result);
  Answer(_adCallBack, result);
}

void HXSdk::OnPayCallBack(const Text& result) {
  // Cleared before decoding, as BuyItem does nothing while it is set and an unreadable reply would
  // block further purchases.
  IsInPay = false;
  Log::Info("OnPayCallBack:" + MaskSecrets<PayResult>(result));
  const PayResult pay = PayResult::FromJson(result);
  if (pay.result == 1) return Answer(_payCallBack, true, pay.itemId);

  const std::string code = pay.errorCode.value_or("");
  const std::string description = pay.errorDes.value_or("");
  // Code "7" with description "cancelled" gives "7,cancelled"; if both are absent, the text is a
  // lone comma.
  Answer(_payCallBack, false, Text(code + "," + description));
  Log::Info(MaskSecretsWithin(code) + MaskSecretsWithin(description));
}

void HXSdk::OnPayInfoCallBack(const Text& result) {
  LogReply("OnPayInfoCallBack:", result);
  const Fields fields = Fields::Parse(result.value_or(""), "The price list");
  std::map<std::string, Text> prices;
  // The map is filled completely before anyone is answered, so a price that cannot be read throws
  // without handing out half a list.
  for (const auto& member : fields.Object().items()) fields.Read(member.key(), prices[member.key()]);
  Answer(_payInfoCallBack, prices);
}

void HXSdk::OnABTestingCallBack(const Text& result) { LogReply("OnABTestingCallBack:", result); }

void HXSdk::OnGetShopItemPolicy(const Text& result) {
  LogReply("OnGetShopItemPolicy: ", result);
  Answer(_getShopItemPolicyCallBack, result);
}

void HXSdk::OnReadCloudData(const Text& json) {
  LogReply("OnReadCloudData: ", json);
  Answer(_readDataCallBack, json);
}

void HXSdk::OnReqGameConfig(const Text& json) {
  LogReply("OnReqGameConfig", json);
  HXDataReporter::SendSuccess(HXDataReporterEvent::RequestWhiteList);
  // If this throws, isWhite keeps its old value and the callback stays pending.
  isWhite = IsWhite(json.value_or(""));
  Answer(_reqGameConfigCallBack, json);
}

// Here "0" stands for true, unlike the two permission answers below, where "1" does. Any other
// text, or none, gives false.
void HXSdk::OnRequestReview(const Text& str) { Answer(_requestReviewCallBack, str == "0"); }

void HXSdk::OnGetFirebaseMsgToken(const Text& str) {
  if (!IsOn()) return;
  // The whole text is a credential, so only the mask is logged.
  Log::Info(std::string("OnGetFirebaseMsgToken:") + kMasked);
  fireBaseMsgToken = str;
}

void HXSdk::OnRequestPostNotifications(const Text& value) { Answer(_requestPostNotificationsCallBack, value == "1"); }

void HXSdk::OnCheckPostNotificationsPermissionState(const Text& value) {
  Answer(_checkPostNotificationsCallBack, value == "1");
}

void HXSdk::OnGetGameControl(const Text& json) { engine::Notify(_getGameControlCallBack, json); }

void HXSdk::OnStringCallback(CallbackTypeEnum type, const Text& json) {
  // With the flag set, InitCallBack serves the switch itself; what is registered after that awaits the next answer.
  const bool isServed = type == Kind::TryToChangeAccountWithSuccess && IsAccountLoginOtherDeviceBlock;
  // This clears the flag, which is why isServed is worked out beforehand. With the flag unset it
  // only refreshes the account, and the callback is answered at the end.
  if (type == Kind::TryToChangeAccountWithSuccess) InitCallBack(json);
  if (type == Kind::ObserveAccountLoginOtherDeviceBlock) IsAccountLoginOtherDeviceBlock = true;

  if (isServed || !_callBackDic.contains(type)) return Log::Info(fmt::format("没有注册或已移除回调 {}", NameOf(type)));
  // Extracting removes the entry before the call, so the callback can register the same kind again
  // for the next answer.
  Answer(_callBackDic.extract(type).mapped(), json);
}

}  // namespace sdk
