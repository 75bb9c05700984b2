#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The installed application: the facts that the program which runs it fills in before the first frame, and the
/// requests that it answers between frames.
class Application {
 public:
  static constexpr int kDefaultFrameRate = 60;

  static Application& Current();

  /// The present frame still runs to its end.
  static void Quit() { Current()._wantsToQuit = true; }
  static bool WantsToQuit() { return Current()._wantsToQuit; }
  static void OpenUrl(const std::string& url);

  std::string identifier;
  /// Differs between any two builds of the application.
  std::string buildId;
  /// Writable, and kept across runs.
  std::string dataDirectory;
  /// The read-only files shipped with the application.
  std::string filesDirectory;
  /// The application's own built-in resources, which hide the launcher's.
  std::string resourcesDirectory;
  /// The PEM text of the Ed25519 public key that downloaded code must be signed with.
  std::string codeSigningKey;
  std::vector<std::string> javaClassPath;
  /// A rate below 1 stands for the default.
  int targetFrameRate = kDefaultFrameRate;
  std::function<void(const std::string& url)> urlOpener;

 private:
  bool _wantsToQuit = false;
};

}  // namespace engine
