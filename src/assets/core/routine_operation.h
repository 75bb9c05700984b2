#pragma once

#include <optional>
#include <stdexcept>

#include "assets/core/operation_system.h"
#include "engine/core/routine.h"

namespace assets {

using engine::Routine;

/// What a RoutineOperation throws to fail with a text of its own.
class OperationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An operation whose steps are written as one routine. It succeeds when the routine ends. It fails, with the error's
/// text, when the routine throws, so a full disk is an outcome and not an error raised anew in every frame. Aborting
/// it destroys the routine, and with it whatever request the routine was waiting for.
class RoutineOperation : public AsyncOperationBase {
 protected:
  /// Begins with the first update.
  virtual Routine<> Run() = 0;

  /// Starts another operation under this one's package.
  template <class Operation, class... Args>
  std::shared_ptr<Operation> Start(Args&&... args) const {
    return OperationSystem::Start<Operation>(PackageName(), std::forward<Args>(args)...);
  }

  /// Waits for an operation whose failure is this one's too.
  template <class Operation>
  static Routine<std::shared_ptr<Operation>> Require(std::shared_ptr<Operation> operation) {
    co_await operation;
    if (!operation->HasSucceeded()) throw OperationError(operation->Error());
    co_return operation;
  }

  /// Waits for an operation, whatever its outcome, and shows its progress as this one's.
  Routine<> Follow(std::shared_ptr<AsyncOperationBase> operation);

  /// Waits for the next update if this frame's budget is spent.
  static engine::Until YieldIfBusy();

  void InternalOnStart() override {}
  void InternalOnUpdate() final;
  void InternalOnAbort() final;

 private:
  std::optional<engine::RoutineRunner> _runner;
};

}  // namespace assets
