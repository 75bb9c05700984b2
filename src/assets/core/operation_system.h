#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "assets/core/async_operation_base.h"

namespace assets {

/// The scheduler: advances every started operation once a frame, higher priorities first and otherwise in the order
/// of starting, within a time budget. Main thread only.
class OperationSystem {
 public:
  static constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
  /// The budget of one Update, in milliseconds.
  static inline std::int64_t MaxTimeSlice = kUnlimited;

  static void Initialize();
  /// An error thrown by an operation or a callback ends this frame's step; the next one goes on from there.
  static void Update();
  /// Drops every operation without calling its callbacks.
  static void DestroyAll();

  /// True once this frame's budget is spent. Long operations ask between two pieces of work.
  static bool IsBusy();

  /// The operation's start has run when this returns; its first update comes in the next step.
  static void StartOperation(const std::shared_ptr<AsyncOperationBase>& operation);
  static void StartOperation(std::string packageName, const std::shared_ptr<AsyncOperationBase>& operation);

  template <class Operation, class... Args>
  static std::shared_ptr<Operation> Start(std::string packageName, Args&&... args) {
    auto operation = std::make_shared<Operation>(std::forward<Args>(args)...);
    StartOperation(std::move(packageName), operation);
    return operation;
  }

  /// Aborts a package's operations. Their callbacks run in the next step.
  static void ClearPackageOperation(const std::string& packageName);
};

}  // namespace assets
