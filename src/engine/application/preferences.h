#pragma once

#include <string>

namespace engine {

/// Small values kept across runs, in preferences.json of the data directory. A damaged file counts as empty, and a
/// value of the other kind, such as an integer that does not fit an int, as absent. Each change is on disk when it
/// returns; if it cannot be written, it throws and nothing has changed. Main thread only.
class Preferences {
 public:
  static std::string GetString(const std::string& key, const std::string& fallback = {});
  static int GetInt(const std::string& key, int fallback = 0);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
};

}  // namespace engine
