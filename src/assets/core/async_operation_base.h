#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace assets {

enum class EOperationStatus { None = 0, Processing = 1, Succeed = 2, Failed = 3 };
std::string_view ToString(EOperationStatus status);

/// A step of the asset system that spans frames. It is held by shared_ptr: by the OperationSystem from its start until
/// it has finished, and by whoever wants its result. A routine can co_await that pointer. Main thread only.
class AsyncOperationBase : public std::enable_shared_from_this<AsyncOperationBase> {
 public:
  AsyncOperationBase() = default;
  AsyncOperationBase(const AsyncOperationBase&) = delete;
  AsyncOperationBase& operator=(const AsyncOperationBase&) = delete;
  virtual ~AsyncOperationBase() = default;

  /// Empty for operations that game code started.
  const std::string& PackageName() const { return _packageName; }
  EOperationStatus Status() const { return _status; }
  bool IsDone() const { return _status == EOperationStatus::Succeed || _status == EOperationStatus::Failed; }
  bool HasSucceeded() const { return _status == EOperationStatus::Succeed; }
  const std::string& Error() const { return _error; }
  float Progress() const { return _progress; }

  /// Adds a callback for the end. If the operation is already done, it runs before this returns.
  engine::ListenerId Completed(std::function<void(AsyncOperationBase&)> callback);
  void RemoveCompleted(engine::ListenerId id) { _callback.Remove(id); }
  /// Awaits the end and its callbacks.
  engine::Until Task();

  /// Negative if this operation is advanced before the other.
  int CompareTo(const AsyncOperationBase& other) const {
    return (other.Priority > Priority) - (other.Priority < Priority);
  }

  /// Higher ones are advanced first. It counts as it stands in the frame after the start.
  std::uint32_t Priority = 0;

 protected:
  virtual void InternalOnStart() = 0;
  /// Once a frame, until the operation is done.
  virtual void InternalOnUpdate() = 0;
  virtual void InternalOnAbort() {}

  void SetPackageName(std::string packageName) { _packageName = std::move(packageName); }
  void SetProgress(float progress) { _progress = progress; }
  /// With nothing to do, the progress is 1.
  void SetProgress(std::size_t done, std::size_t total);
  /// The first outcome stands: these do nothing once the operation is done.
  void Succeed();
  void Fail(std::string error);

 private:
  friend class OperationSystem;
  void SetStart();
  void SetFinish();
  void SetAbort();
  bool IsFinish() const { return _isFinish; }

  std::string _packageName;
  EOperationStatus _status = EOperationStatus::None;
  std::string _error;
  float _progress = 0;
  bool _isFinish = false;
  engine::Event<AsyncOperationBase&> _callback;
};

/// The base of the game logic's own operations; VekAssets::StartOperation starts one.
class GameAsyncOperation : public AsyncOperationBase {
 protected:
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;

 private:
  void InternalOnStart() final { OnStart(); }
  void InternalOnUpdate() final { OnUpdate(); }
};

}  // namespace assets
