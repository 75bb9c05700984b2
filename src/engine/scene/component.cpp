/*
 * Runs a component's callbacks and routines so that an error in one of them ends up in Report
 * instead of in the frame. Routines take their first step in StartRoutine and the later ones in
 * StepRoutines, until they are done or the component is halted or being destroyed.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool Component::IsLive() const { return _isEnabled && _object->IsVisible(); }

void Component::StartRoutine(Routine<> routine) {
  if (!TakesCalls()) return;
  // A copy of the pointer, because the step may start another routine and so move the vector's
  // elements.
  const auto runner = _routines.emplace_back(std::make_shared<RoutineRunner>(std::move(routine)));
  Guard([&] { runner->Step(); });
}

void Component::Halt() {
  _isHalted = true;
  for (const auto& runner : _routines) runner->Stop();
}

bool Component::TakesCalls() const { return !_isHalted && !_object->IsBeingDestroyed(); }

void Component::Create() {
  _isCreated = true;
  Guard([this] { OnCreate(); });
}

void Component::StepRoutines() {
  // By index: a step may start more routines.
  for (std::size_t i = 0; i < _routines.size() && TakesCalls(); ++i) {
    Guard([runner = _routines[i]] { runner->Step(); });
  }
  // Finished runners go only after the loop, so the indices hold while stepping.
  std::erase_if(_routines, [](const auto& runner) { return runner->IsDone(); });
}

void Component::Report(const std::exception& error) {
  const std::string where = fmt::format("{} of \"{}\"", ShortTypeName(typeid(*this)), _object->Name());
  if (!LogsItsErrors()) Log::Exception(error, where);
  // Not run through Guard: an error thrown by OnError itself would come back to Report and could
  // repeat without end.
  RunLogged(where, [&] { OnError(error); });
}

}  // namespace engine
