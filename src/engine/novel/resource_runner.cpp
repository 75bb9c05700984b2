/*
 * Steps a runner's routine once at the start and, if that does not finish it, on the main thread's
 * poll until it is done.
 */
#include "engine/novel/resource_runner.h"

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace engine::novel {

void ResourceRunner::Start() {
  _routine.emplace(RunAsync());
  // The captured pointer keeps the runner alive between steps, as the provider holds it only
  // weakly.
  const auto step = [self = shared_from_this()] {
    RunLogged("the request for " + self->Path, [&] { self->_routine->Step(); });
    return self->IsDone();
  };
  if (!step()) MainThread::Poll(step);
}

}  // namespace engine::novel
