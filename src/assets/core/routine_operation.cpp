#include "assets/core/routine_operation.h"

namespace assets {

Routine<> RoutineOperation::Follow(std::shared_ptr<AsyncOperationBase> operation) {
  co_await engine::Until([&] {
    SetProgress(operation->Progress());
    return operation->IsDone();
  });
}

engine::Until RoutineOperation::YieldIfBusy() {
  // The second test always passes, so that every update gets at least one piece of work done.
  return engine::Until(
      [hasWaited = false]() mutable { return std::exchange(hasWaited, true) || !OperationSystem::IsBusy(); });
}

void RoutineOperation::InternalOnUpdate() {
  try {
    if (!_runner) _runner.emplace(Run());
    _runner->Step();
    if (_runner->IsDone()) Succeed();
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}

void RoutineOperation::InternalOnAbort() {
  if (_runner) _runner->Stop();
}

}  // namespace assets
