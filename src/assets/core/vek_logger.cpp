#include "assets/core/vek_logger.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace assets {

using engine::Log;
using engine::MainThread;

void VekLogger::Warning(const std::string& message) {
  if (!MainThread::IsCurrent()) return MainThread::Post([message] { Warning(message); });
  const auto logger = Logger;
  logger ? logger->Warning(message) : Log::Warning(message);
}

void VekLogger::Error(const std::string& message) {
  if (!MainThread::IsCurrent()) return MainThread::Post([message] { Error(message); });
  const auto logger = Logger;
  logger ? logger->Error(message) : Log::Error(message);
}

void VekLogger::Exception(const std::exception& exception) {
  if (!MainThread::IsCurrent()) {
    return MainThread::Post([message = std::string(exception.what())] { Exception(std::runtime_error(message)); });
  }
  const auto logger = Logger;
  logger ? logger->Exception(exception) : Log::Exception(exception);
}

}  // namespace assets
