#pragma once

#include <concepts>
#include <variant>

#include "sdk/host/records.h"
#include "sdk/reporting/hx_data_reporter_event.h"

namespace sdk {

/// Analytics, through the host SDK. With the SDK off nothing is sent, but the common info is still kept. Main thread
/// only.
class HXDataReporter {
 public:
  /// The services that an event goes to, as bits.
  enum ReportType {
    Sensors = 1,
    Firebase = 2,
    Appsflyer = 4,
    SensorsAndFirebase = 3,
    SensorsAndAppsflyer = 5,
    All = 7,
  };

  /// What the host attaches to all its reports. The whole record is pushed whenever a part of it changes.
  struct ReportCommonInfo {
    /// Compact.
    std::string ToJson() const;

    Text role_id = "";
    Text server_id = "";
    int role_level = 0;
    int VIP = 0;
    std::string system;
    std::string device;
    std::string device_id;
    std::string resVersion;
    int HXAppType = 0;
  };

  /// A member of an event's value. An enumeration is written as its number.
  struct Value {
    Value(const char* text) : value(text ? Text(text) : Text()) {}
    Value(std::convertible_to<Text> auto text) : value(Text(std::move(text))) {}
    Value(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    Value(bool flag) : value(flag) {}
    Value(float number) : value(number) {}
    Value(double number) : value(number) {}
    template <class Enum>
    requires std::is_enum_v<Enum> Value(Enum number) : value(static_cast<std::int64_t>(number)) {}

    std::variant<Text, std::int64_t, bool, float, double> value;
  };

  /// Every event goes to Sensors; the milestones go to the other services too.
  static void SendEvent(const std::string& name, const Text& value = std::nullopt);
  static void SendEvent(const std::string& name, const std::string& key1, const Value& value1);
  static void SendEvent(const std::string& name, const std::string& key1, const Value& value1, const std::string& key2,
                        const Value& value2);
  static void SendAFAndFirebaseEvent(const std::string& name, const Text& value);

  /// The reports on a phase of the launch.
  static void SendStart(const std::string& name);
  static void SendSuccess(const std::string& name);
  static void SendFailure(const std::string& name, const std::string& description);
  static void SendOutcome(const std::string& name, bool succeeded, const std::string& descriptionOfFailure) {
    succeeded ? SendSuccess(name) : SendFailure(name, descriptionOfFailure);
  }

  static void RefreshSdkInfo(const HXUserInfo& userInfo);
  static void InitAppType();
  static void InitGameInfo(Text roleId, Text serverId, int roleLevel, int vip);
  static void OnRoleLevelChange(int level);
  static void OnVipChange(int vip);
  static const Text& RoleId();

  // Milestones. A value that is no milestone sends nothing.

  static void OnTutorialComplete() { SendEvent("tutorial_complete"); }
  static void OnCompleteChapter(int level);
  static void OnFirstCompleteLevel(int level);
  static void OnSignInDay(int day);
  static void OnSplashPlay() { SendUIChangeEvent("Splash"); }
  /// Changes of the UI are not reported.
  static void SendUIChangeEvent(const std::string& /*name*/) {}

  static void SendRechargeEvent(const Text& productId, float amount, int action);
};

}  // namespace sdk
