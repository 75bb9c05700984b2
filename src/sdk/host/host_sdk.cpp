#include "sdk/host/host_sdk.h"

#include "engine/core/immortal.h"
#include "engine/core/log.h"

namespace sdk {
namespace {

/// Never destroyed: while the process exits, the JVM is in no state to take references back.
struct Host {
  std::unique_ptr<engine::JavaClass> hx_sdk;
  std::unique_ptr<engine::JavaObject> hx_sdkObj;
};

}  // namespace

using engine::Immortal;

void HostSdk::SendSDKEvent(const Text& eventId, const Text& eventValue, int type) {
  CallInstance("sendEvent", {eventId, eventValue, type});
}

void HostSdk::SendRechargeEvent(const Text& json) { CallInstance("sendCZLB", {json}); }

void HostSdk::SetCommonReportInfo(const Text& json) {
  if (IsOn()) engine::Log::Info("SetCommonReportInfo: " + json.value_or(""));
  CallStatic("setCommonReportInfo", {json});
}

void HostSdk::BindHost() {
  auto hostClass = engine::Java::Current().Bind("com.hx.sdk.HXSdk");
  auto instance = hostClass->CallFactory("getInstance");
  if (!instance) throw engine::JavaError("com.hx.sdk.HXSdk.getInstance returned null");
  Immortal<Host>() = {std::move(hostClass), std::move(instance)};
}

void HostSdk::CallStatic(const std::string& method, engine::JavaArguments arguments) {
  if (const auto& target = Immortal<Host>().hx_sdk; IsOn() && target) target->CallStatic(method, arguments);
}

void HostSdk::CallInstance(const std::string& method, engine::JavaArguments arguments) {
  if (const auto& target = Immortal<Host>().hx_sdkObj; IsOn() && target) target->Call(method, arguments);
}

}  // namespace sdk
