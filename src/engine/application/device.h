#pragma once

#include <map>
#include <string>

namespace engine {

enum class Platform { Desktop, Android, IPhone, Web, Editor };
enum class SystemLanguage { Other = 0, English = 10, SimplifiedChinese = 40, TraditionalChinese = 41 };
enum class Reachability { None, MobileData, LocalNetwork };
enum class PermissionOutcome { Denied, Granted, DeniedForGood };

/// What the launcher knows about the device it runs on. It starts out describing this machine; all of it can be set.
struct Device {
  Device();
  static Device& Current();

  bool IsMobile() const { return platform == Platform::Android || platform == Platform::IPhone; }

  Platform platform = Platform::Desktop;
  SystemLanguage language = SystemLanguage::English;
  Reachability reachability = Reachability::LocalNetwork;
  bool hasDisplay = false;
  std::string operatingSystem;
  std::string model;
  std::string uniqueId;

  /// What the user answers when asked for a permission. One that is not listed is denied.
  std::map<std::string, PermissionOutcome> permissionAnswers;

  /// In the editor: the folder that asset paths start from, and each package's simulated manifest file.
  std::string projectDirectory = ".";
  std::map<std::string, std::string> simulatedManifests;
};

}  // namespace engine
