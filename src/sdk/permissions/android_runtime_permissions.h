#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/application/permissions.h"

namespace sdk {

enum class PermissionType { Microphone = 1, Camera = 2, Photo = 3, PostNotifications = 4 };
enum class PermissionState { NotAllow = 0, Allow = 1, DontAsk = 2, UnnecessaryPlatform = 3 };

/// Asks the user for permissions, and remembers each one's last outcome in the preferences, under its name. Main
/// thread only; the user's answer arrives in a later frame.
class AndroidRuntimePermissions {
 public:
  using Result = std::function<void(PermissionState)>;

  /// Every request is made with these, so a listener hears the outcomes of all. Null until Init.
  static inline std::shared_ptr<engine::PermissionCallbacks> androidCallBack;

  /// A request calls this itself if nobody has.
  static void Init();
  /// If the answer is known without asking, `result` runs before this returns.
  static void RequestPermission(const std::string& permissionName, Result result = nullptr);
  /// Never asks the user.
  static PermissionState GetPermissionState(PermissionType permissionType);
};

/// The two requests that the launch makes, and the state query.
class PermissionSdk {
 public:
  static void Init() { AndroidRuntimePermissions::Init(); }
  /// Requests the two permissions that the launch needs.
  static void Start();
  static void GetNetWorkPermissionState();
  static void GetPostNotificationsPermissionState(AndroidRuntimePermissions::Result result = nullptr);
  static PermissionState GetPermissionState(PermissionType permissionType) {
    return AndroidRuntimePermissions::GetPermissionState(permissionType);
  }
};

}  // namespace sdk
