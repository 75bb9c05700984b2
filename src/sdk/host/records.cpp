#include "sdk/host/records.h"

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace sdk {
namespace {

using engine::Fields;
using engine::Json;

// Each record's members are listed once, in order, for both reading and writing.

template <class Record, class Kind>
concept Is = std::same_as<std::remove_const_t<Record>, Kind>;

void ForEachMember(Is<HXLoginResult> auto& record, auto visit) {
  visit("user_json", record.user_json);
  visit("errCode", record.errCode);
  visit("errDes", record.errDes);
}

void ForEachMember(Is<UserInfoPubParams> auto& record, auto visit) {
  visit("deviceId", record.deviceId);
  visit("androidId", record.androidId);
  visit("channelCode", record.channelCode);
}

void ForEachMember(Is<UserInfoCustomData> auto& record, auto visit) {
  visit("appVersion", record.appVersion);
  visit("appPackName", record.appPackName);
  visit("IDFA", record.IDFA);
  visit("ADID", record.ADID);
  visit("UUID", record.UUID);
  visit("UDID", record.UDID);
}

void ForEachMember(Is<HXUserInfo> auto& record, auto visit) {
  visit("loginType", record.loginType);
  visit("email", record.email);
  visit("nickname", record.nickname);
  visit("thirdIdentity", record.thirdIdentity);
  visit("avatar", record.avatar);
  visit("bindLogin", record.bindLogin);
  visit("userId", record.userId);
  visit("country", record.country);
  visit("isoCode", record.isoCode);
  visit("state", record.state);
  visit("stateEn", record.stateEn);
  visit("countryEn", record.countryEn);
  visit("installTime", record.installTime);
  visit("startupCount", record.startupCount);
  visit("ctime", record.ctime);
  visit("activeDay", record.activeDay);
  visit("openAppDt", record.openAppDt);
  visit("lastOpenAppDt", record.lastOpenAppDt);
  visit("backFlowTime", record.backFlowTime);
  visit("backFlowTime7", record.backFlowTime7);
  visit("backFlowActiveDay", record.backFlowActiveDay);
  visit("backFlowActiveDay7", record.backFlowActiveDay7);
  visit("backFlowNewInstall", record.backFlowNewInstall);
  visit("backFlowNewInstall7", record.backFlowNewInstall7);
  visit("countryInRecord", record.countryInRecord);
  visit("token", record.token);
  visit("pubParams", record.pubParams);
  visit("customData", record.customData);
  visit("loginData", record.loginData);
}

void ForEachMember(Is<PayResult> auto& record, auto visit) {
  visit("result", record.result);
  visit("itemId", record.itemId);
  visit("errorCode", record.errorCode);
  visit("errorDes", record.errorDes);
}

template <class Member>
concept Nested = Is<Member, std::optional<UserInfoPubParams>> || Is<Member, std::optional<UserInfoCustomData>>;

template <class Record>
Record Read(const Fields& fields) {
  Record record;
  ForEachMember(record, [&]<class Member>(const char* name, Member& member) {
    if constexpr (Nested<Member>) {
      if (fields.Has(name)) member.reset();
      if (const auto nested = fields.Record(name)) member = Read<typename Member::value_type>(*nested);
    } else {
      fields.Read(name, member);
    }
  });
  return record;
}

template <class Record>
Json Write(const Record& record) {
  Json json;
  ForEachMember(record, [&]<class Member>(const char* name, const Member& member) {
    if constexpr (Nested<Member>) {
      json[name] = member ? Write(*member) : Json();
    } else if constexpr (Is<Member, Text>) {
      json[name] = engine::ToJson(member);
    } else {
      json[name] = member;
    }
  });
  return json;
}

}  // namespace

HXLoginResult HXLoginResult::FromJson(const Text& json) {
  return Read<HXLoginResult>(Fields::Parse(json.value_or(""), "HXLoginResult"));
}

HXUserInfo HXUserInfo::FromJson(const Text& json) {
  return Read<HXUserInfo>(Fields::Parse(json.value_or(""), "HXUserInfo"));
}

PayResult PayResult::FromJson(const Text& json) {
  return Read<PayResult>(Fields::Parse(json.value_or(""), "PayResult"));
}

std::string HXUserInfo::ToJson() const { return engine::CompactJson(Write(*this)); }

std::string AdsParam::ToJson(const std::vector<AdsParam>& units) {
  Json list = Json::array();
  for (const AdsParam& ad : units) list.push_back({{"type", ad.type}, {"unit", engine::ToJson(ad.unit)}});
  return engine::IndentedJson(list);
}

std::string NativeAdParam::ToJson() const {
  const auto number = [](float value) { return engine::ToJson(value); };
  return engine::IndentedJson(
      {{"x", number(x)}, {"y", number(y)}, {"width", number(width)}, {"height", number(height)}});
}

}  // namespace sdk
