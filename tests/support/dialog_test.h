#pragma once

#include "content/sample_game.h"
#include "support/engine_test.h"
#include "support/recording_java.h"

namespace tests {

inline constexpr const char* kNetworkError = "Network connection error. Please try again";

/// The sample application with a recording host, and a player who reads the update dialog and answers it.
class DialogTest : public EngineTest {
 protected:
  /// `extraConfig` is a JSON object of more members for the "ChannelConfig".
  void InstallApplication(const std::string& extraConfig = "{}");

  /// Empty while no tip is showing.
  static std::string Tip();
  /// Runs until there is one.
  static std::string AwaitTip(double secondsPerFrame = 0.0005);
  static void Tap(const std::string& button);
  static void AnswerWhiteList(bool isWhite);

  RecordingJava& java = RecordingJava::Install();
  const sample::SigningKey key;
};

}  // namespace tests
