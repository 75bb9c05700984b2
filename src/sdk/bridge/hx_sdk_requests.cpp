#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <utility>

#include "engine/application/application.h"
#include "engine/content/resources.h"
#include "engine/core/fields.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/sdk_manager.h"
#include "sdk/reporting/hx_data_reporter.h"

namespace sdk {
namespace {

using engine::Json;
using engine::Log;
using Kind = HXSdk::CallbackTypeEnum;

constexpr const char* kSettingsName = "ChannelSDKConfig";

std::optional<HXSdk::Settings> channelConfigInfo;

template <class Callback>
void Expect(Callback& slot, Callback& callback) {
  if (SDKManager::m_UseSdk) slot = std::move(callback);
}

void Expect(std::map<Kind, HXSdk::TextCallback>& registry, Kind kind, HXSdk::TextCallback& callback) {
  if (SDKManager::m_UseSdk) registry[kind] = std::move(callback);
}

Text TextForm(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return value.is_string() ? value.get<std::string>() : engine::CompactJson(value);
}

}  // namespace

void HXSdk::Init() {
  BindHost();
  Log::AddHook(OnLogMessageReceived);
}

void HXSdk::Start() {
  std::vector<AdsParam> units;
  for (int type = 1; const char* entry : {"reward_unit_id", "banner_unit_id", "insert_unit_id", "native_unit_id"}) {
    if (const std::string& unit = RequireSDKConfig(entry); !unit.empty()) units.push_back({type, unit});
    ++type;
  }
  CallStatic("InitAds", {RequireSDKConfig("applovin_SDK_Key"), AdsParam::ToJson(units)});
  HXDataReporter::InitAppType();
}

const HXSdk::Settings* HXSdk::GetSDKConfig() {
  if (channelConfigInfo) return &*channelConfigInfo;
  const auto resource = engine::Resources::Load<engine::TextAsset>(kSettingsName);
  if (!resource) {
    Log::Error(std::string("没有找到") + kSettingsName);
    return nullptr;
  }
  const auto fields = engine::Fields::Parse(resource->Bytes(), kSettingsName);
  Settings& settings = channelConfigInfo.emplace();
  for (const auto& member : fields.Object().items()) settings[member.key()] = TextForm(member.value());
  return &settings;
}

const std::string& HXSdk::RequireSDKConfig(const std::string& entry) {
  const Settings* settings = GetSDKConfig();
  if (!settings) {
    const auto file = std::filesystem::path(engine::Application::Current().resourcesDirectory) / kSettingsName;
    throw std::runtime_error(fmt::format("{}.json is missing: it must give {}", file.string(), entry));
  }
  const auto found = settings->find(entry);
  if (found == settings->end() || !found->second) throw engine::FormatError(kSettingsName, entry + " must be given");
  return *found->second;
}

void HXSdk::OpenUrl(const std::string& url) { engine::Application::OpenUrl(url); }

void HXSdk::OnLogMessageReceived(const std::string& logString, const std::string& stackTrace, engine::LogLevel level) {
  static bool isForwarding = false;
  if (level < engine::LogLevel::Error || std::exchange(isForwarding, true)) return;
  engine::RunLogged("crash reporting", [&] { FirebaseException(logString, stackTrace); });
  isForwarding = false;
}

void HXSdk::PlayRewardAd(const Text& fromId, TextCallback callback) {
  Expect(_adCallBack, callback);
  CallInstance("showReward", {fromId});
}

void HXSdk::PlayInsertAd(const Text& fromId, TextCallback callback) {
  Expect(_adCallBack, callback);
  CallInstance("showInsert", {fromId});
}

void HXSdk::PlayNativeAd(const Text& fromId, const NativeAdParam& nativeAdParam, TextCallback callback) {
  Expect(_adCallBack, callback);
  CallInstance("showNativeAd", {fromId, nativeAdParam.ToJson()});
}

void HXSdk::CloseNativeAd() { CallInstance("hideNativeAd"); }
void HXSdk::PlayBannerAd(const Text& fromId, const Text& pos) { CallInstance("showBanner", {fromId, pos}); }
void HXSdk::CloseBannerAd() { CallInstance("hideBanner"); }

void HXSdk::InitShopInfo(const Text& shopJsonStr) {
  Log::Info("初始化商品" + shopJsonStr.value_or(""));
  CallStatic("InitShops", {shopJsonStr});
}

void HXSdk::BuyItem(const Text& itemId, PayCallback callback, const Text& serverPayload) {
  if (!IsOn() || IsInPay) return;
  // A pending check of purchases keeps its callback.
  PayCallback previous = std::exchange(_payCallBack, std::move(callback));
  IsInPay = true;
  try {
    CallInstance("pay", {itemId, serverPayload});
  } catch (...) {
    _payCallBack = std::move(previous);
    IsInPay = false;
    throw;
  }
}

void HXSdk::CheckPayInfo(PayCallback callback) {
  Expect(_payCallBack, callback);
  CallInstance("checkAllPay");
}

void HXSdk::GetPayPriceInfo(PriceCallback callback) {
  Expect(_payInfoCallBack, callback);
  CallInstance("getPayInfo");
}

void HXSdk::ShopItemPolicy(int functionId, const Text& language, TextCallback callback) {
  Expect(_getShopItemPolicyCallBack, callback);
  CallStatic("getShopItemPolicy", {functionId, language});
}

void HXSdk::OnPurchaseAdFree(int price) { CallStatic("onMemberPurchase", {price}); }

void HXSdk::Login(int type, TextCallback callback) {
  Expect(_loginCallBack, callback);
  CallStatic("login", {type});
}

void HXSdk::Logout(TextCallback callback) {
  Expect(_logoutCallBack, callback);
  CallStatic("logout");
}

void HXSdk::Unregister(TextCallback callback) {
  Expect(_unregisterCallBack, callback);
  CallStatic("unregister");
}

void HXSdk::TryToChangeAccount(TextCallback callback) {
  Expect(_callBackDic, Kind::TryToChangeAccountWithSuccess, callback);
  CallStatic("tryToChangeAccountWithSuccess");
}

void HXSdk::BindUserInfo(const Text& nickname, const Text& avatar, TextCallback callback) {
  Expect(_callBackDic, Kind::BindUserInfo, callback);
  CallStatic("reqBindUserInfo", {nickname, avatar});
}

void HXSdk::SaveData(const Text& json) { CallStatic("saveCloudData", {json}); }

void HXSdk::ReadData(TextCallback callback) {
  Expect(_readDataCallBack, callback);
  CallStatic("readCloudData");
}

void HXSdk::ClearData() { CallStatic("clearCloudData"); }

void HXSdk::ReqGameConfigData(const Text& url, TextCallback callback) {
  _reqGameConfigCallBack = std::move(callback);
  if (!IsOn()) return OnReqGameConfig(R"({"white" : "true"})");
  CallStatic("reqGameConfig", {url});
  HXDataReporter::SendStart(HXDataReporterEvent::RequestWhiteList);
}

void HXSdk::GetGameControl(TextCallback callback) {
  Expect(_getGameControlCallBack, callback);
  CallStatic("reqGameControl");
}

void HXSdk::ABTestingConfig(int functionId, const Text& language) {
  CallInstance("getABTestConfig", {functionId, language});
}

void HXSdk::GetNewMail(TextCallback callback) {
  Expect(_callBackDic, Kind::ReqGetNewMail, callback);
  CallStatic("reqGetNewMail");
}

void HXSdk::GetServerTime(TextCallback callback) {
  Expect(_callBackDic, Kind::ReqServerTime, callback);
  CallStatic("reqServerTime");
}

void HXSdk::UploadingRandInfo(const Text& rankType, int value, const Text& extInfo, TextCallback callback) {
  Expect(_callBackDic, Kind::UploadingRandInfo, callback);
  CallStatic("reqUploadingRandInfo", {rankType, value, extInfo});
}

void HXSdk::GetRankList(const Text& rankType, int begin, int end, TextCallback callback) {
  Expect(_callBackDic, Kind::GetRankList, callback);
  CallStatic("reqRankList", {rankType, begin, end});
}

void HXSdk::GetRankArrayList(const Text& rankType, const std::vector<int>& ranks, TextCallback callback) {
  Expect(_callBackDic, Kind::GetRankArrayList, callback);
  CallStatic("reqRankArrayList", {rankType, engine::CompactJson(ranks)});
}

void HXSdk::GetBatchRankList(const std::vector<std::string>& rankTypes, int count, TextCallback callback) {
  Expect(_callBackDic, Kind::GetBatchRankList, callback);
  CallStatic("reqBatchRankList", {engine::CompactJson(rankTypes), count});
}

void HXSdk::GetLastDayRank(const Text& rankType, TextCallback callback) {
  Expect(_callBackDic, Kind::GetLastDayRank, callback);
  CallStatic("reqLastDayRank", {rankType});
}

void HXSdk::RequestReview(BoolCallback callback) {
  Expect(_requestReviewCallBack, callback);
  CallStatic("requestReview");
}

void HXSdk::OpenSobotLeave() { CallStatic("openZCLeave"); }
void HXSdk::GetLastSobotLeaveReplyMessage() { CallStatic("getLastZCLeaveReplyMessage"); }

void HXSdk::RequestPostNotificationsPermissionState(BoolCallback callback) {
  _requestPostNotificationsCallBack = std::move(callback);
}

void HXSdk::CheckPostNotificationsPermissionState(BoolCallback callback) {
  _checkPostNotificationsCallBack = std::move(callback);
}

void HXSdk::FirebaseException(const Text& logString, const Text& stackTrace) {
  CallStatic("firebaseRecordException", {logString, stackTrace});
}

void HXSdk::FirebaseLog(const Text& logString, const Text& stackTrace) {
  CallStatic("firebaseLog", {logString, stackTrace});
}

}  // namespace sdk
