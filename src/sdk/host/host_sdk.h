#pragma once

#include "engine/java/java.h"

namespace sdk {

using engine::Text;

/// The line to the host's class com.hx.sdk.HXSdk, with the part of HXSdk that the reporter builds on. With the SDK
/// off, or the host not bound, no call is made.
class HostSdk {
 public:
  /// Set by the hot update, and attached to analytics.
  static inline std::string ResVersion;

  static void SendSDKEvent(const Text& eventId, const Text& eventValue, int type);
  static void SendRechargeEvent(const Text& json);
  static void SetCommonReportInfo(const Text& json);

 protected:
  static bool IsOn() { return _useSdk; }
  /// Throws a JavaError, and is then bound no more than before.
  static void BindHost();
  static void CallStatic(const std::string& method, engine::JavaArguments arguments = {});
  static void CallInstance(const std::string& method, engine::JavaArguments arguments = {});

 private:
  friend class SDKManager;
  static inline bool _useSdk = false;
};

}  // namespace sdk
