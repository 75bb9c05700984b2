#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/text.h"

// The records that cross to the host SDK as JSON, member for field. Reading one throws a FormatError, which never
// quotes the text; a member that is absent leaves its field at the default.

namespace sdk {

using engine::Text;

/// The reply to an initialisation, a login, a logout, an account deletion or an account switch.
struct HXLoginResult {
  static HXLoginResult FromJson(const Text& json);

  /// An HXUserInfo, as JSON.
  Text user_json;
  /// Unless it is 0, there is no account record.
  int errCode = 0;
  Text errDes;
};

struct UserInfoPubParams {
  Text deviceId = "";
  Text androidId = "";
  Text channelCode = "";
};

struct UserInfoCustomData {
  Text appVersion = "";
  Text appPackName = "";
  Text IDFA = "";
  Text ADID = "";
  Text UUID = "";
  Text UDID = "";
};

/// The account. `token` and `loginData` are secrets.
struct HXUserInfo {
  static HXUserInfo FromJson(const Text& json);
  /// Compact.
  std::string ToJson() const;

  Text loginType;
  Text email;
  Text nickname;
  Text thirdIdentity;
  Text avatar;
  bool bindLogin = false;
  std::int64_t userId = 0;
  Text country;
  Text isoCode;
  Text state;
  Text stateEn;
  Text countryEn;
  Text installTime;
  std::int64_t startupCount = 0;
  Text ctime;
  std::int64_t activeDay = 0;
  Text openAppDt;
  Text lastOpenAppDt;
  Text backFlowTime;
  Text backFlowTime7;
  int backFlowActiveDay = 0;
  int backFlowActiveDay7 = 0;
  int backFlowNewInstall = 0;
  int backFlowNewInstall7 = 0;
  bool countryInRecord = false;
  Text token;
  std::optional<UserInfoPubParams> pubParams = UserInfoPubParams();
  std::optional<UserInfoCustomData> customData = UserInfoCustomData();
  Text loginData;
};

struct PayResult {
  static PayResult FromJson(const Text& json);

  /// 1 is a successful purchase.
  int result = 0;
  Text itemId;
  Text errorCode;
  Text errorDes;
};

struct AdsParam {
  /// Indented.
  static std::string ToJson(const std::vector<AdsParam>& units);

  /// 1 rewarded, 2 banner, 3 interstitial, 4 native.
  int type = 0;
  Text unit;
};

/// Where a native ad goes on the screen.
struct NativeAdParam {
  /// Indented.
  std::string ToJson() const;

  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

}  // namespace sdk
