#include "common/loger.h"

#include "engine/core/clock.h"

namespace common {

void Loger::LogError(std::string_view message) { LogErrorFormat("客户端主动报错，可以忽略：{}", message); }

void Loger::Log(std::string_view message) {
  LogFormat("{:.2f}:{}", static_cast<float>(engine::Clock::RealTime()), message);
}

void Loger::LogWarning(std::string_view message) { LogWarningFormat("{}", message); }

}  // namespace common
