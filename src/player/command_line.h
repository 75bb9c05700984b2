#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/application/device.h"
#include "engine/core/geometry.h"

namespace player {

/// Unfinished: before the hand-over, or with a button left waiting for an answer that cannot come.
enum ExitStatus { kHandedOver = 0, kUnfinished = 1, kBadInvocation = 2 };

struct Options {
  std::string appFolder;
  /// Empty for the default, which depends on the application.
  std::string dataFolder;
  bool headless = false;
  std::optional<engine::Vec2> screen;
  engine::SystemLanguage language = engine::SystemLanguage::Other;
  engine::Reachability network = engine::Reachability::LocalNetwork;
};

/// The options; or, once the help or an error has been printed, the status to exit with.
std::variant<Options, int> ParseCommandLine(int argc, char** argv);

}  // namespace player
