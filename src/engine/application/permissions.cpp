#include "engine/application/permissions.h"

#include <set>

#include "engine/application/device.h"
#include "engine/core/immortal.h"
#include "engine/core/main_thread.h"

namespace engine {
namespace {

struct AskedFor : std::set<std::string> {};

PermissionOutcome AnswerTo(const std::string& name) {
  if (name == Permissions::kInternet) return PermissionOutcome::Granted;
  const auto& answers = Device::Current().permissionAnswers;
  const auto answer = answers.find(name);
  return answer == answers.end() ? PermissionOutcome::Denied : answer->second;
}

}  // namespace

bool Permissions::IsGranted(const std::string& name) {
  return (name == kInternet || Immortal<AskedFor>().contains(name)) && AnswerTo(name) == PermissionOutcome::Granted;
}

void Permissions::Request(std::string name, std::shared_ptr<PermissionCallbacks> callbacks) {
  MainThread::Post([name = std::move(name), callbacks = std::move(callbacks)] {
    Immortal<AskedFor>().insert(name);
    switch (AnswerTo(name)) {
      case PermissionOutcome::Granted: return callbacks->granted.Raise(name);
      case PermissionOutcome::Denied: return callbacks->denied.Raise(name);
      case PermissionOutcome::DeniedForGood: return callbacks->deniedForGood.Raise(name);
    }
  });
}

}  // namespace engine
