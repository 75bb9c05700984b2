#pragma once

#include <exception>
#include <memory>
#include <string>

namespace assets {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Warning(const std::string& message) = 0;
  virtual void Error(const std::string& message) = 0;
  virtual void Exception(const std::exception& exception) = 0;
};

/// The asset system's log: the injected logger if there is one, else the engine's. Any thread may write; the logger
/// is only ever called on the main thread.
class VekLogger {
 public:
  static inline std::shared_ptr<ILogger> Logger;

  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Exception(const std::exception& exception);
};

}  // namespace assets
