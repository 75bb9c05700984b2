/*
 * Prints each message to standard error on the calling thread, then hands it to the hooks on the
 * main thread. The list of hooks has no lock of its own and relies on being touched by that thread
 * alone.
 */
#include "engine/core/log.h"

#include <fmt/format.h>

#include <array>
#include <cstdio>

#include "engine/core/immortal.h"
#include "engine/core/main_thread.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

// A type of its own gives the hooks their own Immortal instance.
struct Hooks : Event<const std::string&, const std::string&, LogLevel> {};

void Print(LogLevel level, std::string_view message, std::string_view where) {
  // Indexed by LogLevel, so the names must keep the enumeration's order.
  static constexpr std::array kLevelNames = {"info", "warning", "error", "exception"};
  const std::string line = fmt::format("[{}] {}{}{}\n", kLevelNames[static_cast<std::size_t>(level)], message,
                                       where.empty() ? "" : "\n    in ", where);
  // The line is written in one call, so that lines from several threads do not mix.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Write(LogLevel level, std::string message, std::string where = {}) {
  Print(level, message, where);
  // The texts are moved only after Print has used them; the callback owns them, since it may run
  // after this call has returned.
  auto callHooks = [level, message = std::move(message), where = std::move(where)] {
    Immortal<Hooks>().Raise(message, where, level);
  };
  if (MainThread::IsCurrent()) {
    callHooks();
  } else {
    MainThread::Post(std::move(callHooks));
  }
}

}  // namespace

void Log::Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
void Log::Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
void Log::Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

void Log::Exception(const std::exception& error, std::string_view where) {
  Write(LogLevel::Exception, Describe(error), std::string(where));
}

ListenerId Log::AddHook(Hook hook) {
  return Immortal<Hooks>().Add(
      [hook = std::move(hook)](const std::string& message, const std::string& stackTrace, LogLevel level) {
        try {
          hook(message, stackTrace, level);
        } catch (const std::exception& error) {
          // This prints directly, because going through Write would call the failing hook again,
          // without end. Catching here also lets the remaining hooks run.
          Print(LogLevel::Exception, Describe(error), "a log hook");
        }
      });
}

void Log::RemoveHook(ListenerId id) { Immortal<Hooks>().Remove(id); }

std::string Describe(const std::exception& error) {
  // typeid of a reference to a polymorphic class gives the type that was thrown, not
  // std::exception.
  return fmt::format("{}: {}", FullTypeName(typeid(error)), error.what());
}

}  // namespace engine
