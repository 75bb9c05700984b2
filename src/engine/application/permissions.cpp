#include "engine/application/permissions.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

#include "engine/application/data_file.h"
#include "engine/application/device.h"
#include "engine/core/immortal.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace engine {
namespace {

/// The grants, as the system keeps them: apart from the game's preferences, and replaced whole on every change.
class Grants {
 public:
  Grants() {
    _file.Load("The permissions are damaged and count as none granted.", [this](const Fields& read) {
      std::vector<std::string> names;
      read.Read("granted", names);
      _names = {names.begin(), names.end()};
    });
  }

  bool Contains(const std::string& name) const { return _names.contains(name); }

  void Set(const std::string& name, bool isGranted) {
    if (Contains(name) == isGranted) return;
    std::set<std::string> changed = _names;
    if (isGranted) {
      changed.insert(name);
    } else {
      changed.erase(name);
    }
    _file.Replace({{"granted", changed}});
    _names = std::move(changed);
  }

 private:
  const DataFile _file{"permissions.json"};
  std::set<std::string> _names;
};

PermissionOutcome AnswerTo(const std::string& name) {
  const auto& answers = Device::Current().permissionAnswers;
  const auto answer = answers.find(name);
  return answer == answers.end() ? PermissionOutcome::Denied : answer->second;
}

}  // namespace

bool Permissions::IsGranted(const std::string& name) { return name == kInternet || Immortal<Grants>().Contains(name); }

void Permissions::Request(std::string name, std::shared_ptr<PermissionCallbacks> callbacks) {
  MainThread::Post([name = std::move(name), callbacks = std::move(callbacks)] {
    if (IsGranted(name)) return callbacks->granted.Raise(name);
    switch (AnswerTo(name)) {
      case PermissionOutcome::Granted:
        // The user has granted it, whether or not that can be remembered.
        RunLogged(name, [&] { SetGranted(name, true); });
        return callbacks->granted.Raise(name);
      case PermissionOutcome::Denied: return callbacks->denied.Raise(name);
      case PermissionOutcome::DeniedForGood: return callbacks->deniedForGood.Raise(name);
    }
  });
}

void Permissions::SetGranted(const std::string& name, bool isGranted) { Immortal<Grants>().Set(name, isGranted); }

}  // namespace engine
