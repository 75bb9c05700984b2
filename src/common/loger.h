#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace common {

/// The launcher's log. Errors are always written; the rest only while `logEnabled` is set. Main thread only.
class Loger {
 public:
  static inline bool logEnabled = false;

  static void LogError(std::string_view message = {});
  /// Without the prefix that LogError puts first.
  template <class... Args>
  static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
    engine::Log::Error(fmt::format(format, std::forward<Args>(args)...));
  }

  // Call these four through LOGER_DEBUG.

  /// Puts the seconds since start-up first.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  template <class... Args>
  static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
    if (logEnabled) engine::Log::Info(fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
    if (logEnabled) engine::Log::Warning(fmt::format(format, std::forward<Args>(args)...));
  }
};

}  // namespace common

/// LOGER_DEBUG(Log(Describe(board))) exists only in debug builds; in the others its arguments are not even evaluated.
#ifdef NDEBUG
#define LOGER_DEBUG(...) (true ? void() : ::common::Loger::__VA_ARGS__)
#else
#define LOGER_DEBUG(...) ::common::Loger::__VA_ARGS__
#endif
