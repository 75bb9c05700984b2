#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

/// The log on standard error. Any thread may write to it.
class Log {
 public:
  using Hook = std::function<void(const std::string& message, const std::string& stackTrace, LogLevel level)>;

  static void Info(std::string message);
  static void Warning(std::string message);
  static void Error(std::string message);
  /// `where` names the code that was running; hooks receive it in place of a stack trace.
  static void Exception(const std::exception& error, std::string_view where = {});

  /// Hooks are added, removed and called on the main thread: at once for what that thread writes, at the start of the
  /// next frame for the rest. An error that a hook throws is logged without calling the hooks again.
  static ListenerId AddHook(Hook hook);
  static void RemoveHook(ListenerId id);
};

/// An error's type and message.
std::string Describe(const std::exception& error);

/// Runs `work` and logs whatever it throws. True if it threw nothing.
template <class Work>
bool RunLogged(std::string_view where, Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    Log::Exception(error, where);
  } catch (...) {
    Log::Exception(std::bad_exception(), where);
  }
  return false;
}

}  // namespace engine
