#include "engine/core/routine.h"

#include "engine/core/clock.h"

namespace engine {

Until Seconds(double seconds) {
  return Until([end = Clock::FrameTime() + seconds] { return Clock::FrameTime() >= end; });
}

RoutineRunner::RoutineRunner(Routine<> routine) : _routine(std::move(routine)) {
  _routine->_coroutine.promise().suspension = &_suspension;
  _suspension = {_routine->_coroutine, [] { return true; }};
}

void RoutineRunner::Step() {
  if (IsDone() || _isStepping) return;
  const auto coroutine = _routine->_coroutine;
  std::exception_ptr error;
  _isStepping = true;
  try {
    if (_suspension.isOver()) _suspension.routine.resume();
    error = coroutine.promise().error;
  } catch (...) {
    error = std::current_exception();
  }
  _isStepping = false;
  if (error || _isStopped || coroutine.done()) _routine.reset();
  if (error) std::rethrow_exception(error);
}

void RoutineRunner::Stop() {
  _isStopped = true;
  if (!_isStepping) _routine.reset();
}

}  // namespace engine
