#pragma once

#include "engine/scene/component.h"
#include "sdk/host/host_sdk.h"
#include "sdk/permissions/android_runtime_permissions.h"

namespace sdk {

/// Starts the bridge to the host SDK, and receives all the host's answers as messages to the object "SDKManager".
class SDKManager : public engine::Component {
 public:
  static inline bool& m_UseSdk = HostSdk::_useSdk;

  /// Call it once. If the host cannot be bound, that is logged; the SDK then stays on, but requests get no answer.
  /// Switching it off instead would put the device on the white list.
  static void Init(bool useSDK);

  /// NotAllow with the SDK off.
  static PermissionState GetPermissionState(PermissionType permissionType);
  /// Requests the permission; the outcome is only remembered.
  static void GetPostNotificationsPermissionState();

 private:
  void OnStart() override;
  bool OnMessage(std::string_view method, const engine::Text& text) override;
};

}  // namespace sdk
