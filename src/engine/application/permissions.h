#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

/// One list of listeners for each outcome of a request. Each listener receives the permission's name.
struct PermissionCallbacks {
  Event<const std::string&> granted;
  Event<const std::string&> denied;
  Event<const std::string&> deniedForGood;
};

/// The system's runtime permissions. Internet is granted at install; the rest is as the device's user answers. A grant
/// lasts across runs, kept in permissions.json of the data directory, until the user revokes it in the device's
/// settings. Main thread only.
class Permissions {
 public:
  static constexpr const char* kInternet = "android.permission.INTERNET";

  static bool IsGranted(const std::string& name);
  /// The outcome arrives in a later frame. A permission that is granted is not asked about.
  static void Request(std::string name, std::shared_ptr<PermissionCallbacks> callbacks);
  /// What the user does in the device's settings: grants or revokes a permission. If the change cannot be stored, it
  /// throws and nothing has changed.
  static void SetGranted(const std::string& name, bool isGranted);
};

}  // namespace engine
