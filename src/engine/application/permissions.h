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

/// The system's runtime permissions. Internet is granted at install; the rest is as the device's user answers. Main
/// thread only.
class Permissions {
 public:
  static constexpr const char* kInternet = "android.permission.INTERNET";

  static bool IsGranted(const std::string& name);
  /// The outcome arrives in a later frame.
  static void Request(std::string name, std::shared_ptr<PermissionCallbacks> callbacks);
};

}  // namespace engine
