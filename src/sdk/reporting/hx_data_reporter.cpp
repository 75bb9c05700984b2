/*
 * Turns game events into JSON and hands them to the host SDK, with the target services worked out
 * from the event's name. The overloads that take keys build a JSON object and end in the first
 * SendEvent, which does the routing. Separately, one file-wide record of common info is kept: each
 * setter changes its own fields and then pushes the whole record, so fields not set yet go out
 * with their defaults.
 */
#include "sdk/reporting/hx_data_reporter.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "common/channel_config.h"
#include "engine/application/device.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "sdk/host/host_sdk.h"

namespace sdk {
namespace {

using engine::Json;
using Param = HXDataReporterParam;

// The Firebase set below starts as a copy of this one, so a name added here goes to both services.
const std::set<std::string_view> AppsflyerEvent = {"first_purchase",    "tutorial_complete", "chapter1_complete",
                                                   "chapter2_complete", "chapter3_complete", "sign_in_day_1",
                                                   "sign_in_day_2",     "sign_in_day_3"};

// Must stay below the set it copies: objects in one file are initialised in the order of their
// definitions.
const std::set<std::string_view> FireBaseEvent = [] {
  auto names = AppsflyerEvent;
  names.insert("First_open");
  return names;
}();

HXDataReporter::ReportCommonInfo commonInfo;

void PushCommonInfo() { HostSdk::SetCommonReportInfo(commonInfo.ToJson()); }

// An empty version leaves the one taken earlier in place.
void TakeResVersion() {
  if (!HostSdk::ResVersion.empty()) commonInfo.resVersion = HostSdk::ResVersion;
}

void SendMilestone(int value, const std::map<int, const char*>& names) {
  // The check comes first because `at` throws on a key that is not in the map.
  if (names.contains(value)) HXDataReporter::SendEvent(names.at(value));
}

// What is left after the tests must be the integer. A new alternative in the variant needs its own
// test before the last line, or std::get throws.
Json ToJson(const HXDataReporter::Value& member) {
  if (const auto* text = std::get_if<Text>(&member.value)) return engine::ToJson(*text);
  if (const auto* number = std::get_if<float>(&member.value)) return engine::ToJson(*number);
  if (const auto* number = std::get_if<double>(&member.value)) return *number;
  if (const auto* flag = std::get_if<bool>(&member.value)) return *flag;
  return std::get<std::int64_t>(member.value);
}

}  // namespace

// The two ids are Text, which can be null, and so go through engine::ToJson; the rest are plain
// numbers and strings.
std::string HXDataReporter::ReportCommonInfo::ToJson() const {
  return engine::CompactJson({{"role_id", engine::ToJson(role_id)},
                              {"server_id", engine::ToJson(server_id)},
                              {"role_level", role_level},
                              {"VIP", VIP},
                              {"system", system},
                              {"device", device},
                              {"device_id", device_id},
                              {"resVersion", resVersion},
                              {"HXAppType", HXAppType}});
}

void HXDataReporter::SendEvent(const std::string& name, const Text& value) {
  // "first_purchase" is in both sets and gives 1 | 2 | 4 = 7, "First_open" is only in the Firebase
  // set and gives 3, and "level_complete_1" is in neither and stays at 1. The match is exact,
  // including case.
  const int targets =
      Sensors | (FireBaseEvent.contains(name) ? Firebase : 0) | (AppsflyerEvent.contains(name) ? Appsflyer : 0);
  HostSdk::SendSDKEvent(name, value, targets);
}

void HXDataReporter::SendEvent(const std::string& name, const std::string& key1, const Value& value1) {
  SendEvent(name, engine::IndentedJson({{key1, ToJson(value1)}}));
}

void HXDataReporter::SendEvent(const std::string& name, const std::string& key1, const Value& value1,
                               const std::string& key2, const Value& value2) {
  SendEvent(name, engine::IndentedJson({{key1, ToJson(value1)}, {key2, ToJson(value2)}}));
}

// The name sets play no part here: the event goes to all three services, Sensors included.
void HXDataReporter::SendAFAndFirebaseEvent(const std::string& name, const Text& value) {
  HostSdk::SendSDKEvent(name, value, All);
}

void HXDataReporter::SendStart(const std::string& name) { SendEvent(name, Param::Status, Param::StatusEnum::Start); }
void HXDataReporter::SendSuccess(const std::string& name) { SendEvent(name, Param::Status, Param::StatusEnum::Suc); }

// The status goes out as the number 2, with the description beside it under "desc".
void HXDataReporter::SendFailure(const std::string& name, const std::string& description) {
  SendEvent(name, Param::Status, Param::StatusEnum::Fail, Param::Desc, description);
}

void HXDataReporter::RefreshSdkInfo(const HXUserInfo& userInfo) {
  const auto& device = engine::Device::Current();
  // InitGameInfo writes the same field with the game's role id, so whichever of the two ran last
  // decides what is reported.
  commonInfo.role_id = std::to_string(userInfo.userId);
  commonInfo.system = device.operatingSystem;
  commonInfo.device = device.model;
  commonInfo.device_id = device.uniqueId;
  // Nothing is taken from customData here, so its absence is only logged and the push goes ahead.
  if (!userInfo.customData) engine::Log::Info("HXUserInfo.customData is null");
  PushCommonInfo();
}

void HXDataReporter::InitAppType() {
  commonInfo.HXAppType = common::ChannelConfig::Load()->channelId;
  TakeResVersion();
  PushCommonInfo();
}

// Sets the game's fields in a single push. It also tries the resource version again, which may
// still have been empty when InitAppType ran.
void HXDataReporter::InitGameInfo(Text roleId, Text serverId, int roleLevel, int vip) {
  commonInfo.role_id = std::move(roleId);
  commonInfo.server_id = std::move(serverId);
  commonInfo.role_level = roleLevel;
  commonInfo.VIP = vip;
  TakeResVersion();
  PushCommonInfo();
}

// Pushes even if the level is the same as before.
void HXDataReporter::OnRoleLevelChange(int level) {
  commonInfo.role_level = level;
  PushCommonInfo();
}

void HXDataReporter::OnVipChange(int vip) {
  commonInfo.VIP = vip;
  PushCommonInfo();
}

// The reference points into the shared record, so the text behind it changes with the next
// InitGameInfo or RefreshSdkInfo. Copy it to keep it.
const Text& HXDataReporter::RoleId() { return commonInfo.role_id; }

void HXDataReporter::OnCompleteChapter(int level) {
  SendMilestone(level, {{1, "chapter1_complete"}, {2, "chapter2_complete"}, {3, "chapter3_complete"}});
}

// These names are in neither set, so they reach Sensors alone, while the chapter and sign-in names
// reach all three services. A level between the listed ones, such as 10102, sends nothing.
void HXDataReporter::OnFirstCompleteLevel(int level) {
  SendMilestone(level, {{10101, "level_complete_1"},
                        {10103, "level_complete_3"},
                        {10106, "level_complete_6"},
                        {10108, "level_complete_8"}});
}

void HXDataReporter::OnSignInDay(int day) {
  SendMilestone(day, {{1, "sign_in_day_1"}, {2, "sign_in_day_2"}, {3, "sign_in_day_3"}});
}

// Goes through a host call of its own, without target bits. The action is sent as text, so 1
// becomes "1". The amount fills both "amount" and "realRecharge", and is always labelled as USD.
void HXDataReporter::SendRechargeEvent(const Text& productId, float amount, int action) {
  HostSdk::SendRechargeEvent(engine::IndentedJson({{"czAction", std::to_string(action)},
                                                   {"result", 1},
                                                   {"amount", engine::ToJson(amount)},
                                                   {"productId", engine::ToJson(productId)},
                                                   {"orderId", ""},
                                                   {"currencyCode", "USD"},
                                                   {"errorCode", ""},
                                                   {"errorDesc", ""},
                                                   {"realRecharge", engine::ToJson(amount)}}));
}

}  // namespace sdk
