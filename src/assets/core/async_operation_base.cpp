#include "assets/core/async_operation_base.h"

#include <array>

#include "assets/core/vek_logger.h"
#include "engine/core/type_name.h"

namespace assets {

std::string_view ToString(EOperationStatus status) {
  static constexpr std::array kNames = {"None", "Processing", "Succeed", "Failed"};
  return kNames.at(static_cast<std::size_t>(status));
}

engine::ListenerId AsyncOperationBase::Completed(std::function<void(AsyncOperationBase&)> callback) {
  if (!IsDone()) return _callback.Add(std::move(callback));
  engine::Notify(std::move(callback), *shared_from_this());
  return engine::ListenerId::None;
}

engine::Until AsyncOperationBase::Task() {
  return engine::Until([self = shared_from_this(), wasDone = IsDone()] { return wasDone || self->IsFinish(); });
}

void AsyncOperationBase::SetProgress(std::size_t done, std::size_t total) {
  _progress = total == 0 ? 1 : static_cast<float>(done) / static_cast<float>(total);
}

void AsyncOperationBase::Succeed() {
  if (!IsDone()) _status = EOperationStatus::Succeed;
}

void AsyncOperationBase::Fail(std::string error) {
  if (IsDone()) return;
  _status = EOperationStatus::Failed;
  _error = std::move(error);
}

void AsyncOperationBase::SetStart() {
  _status = EOperationStatus::Processing;
  InternalOnStart();
}

void AsyncOperationBase::SetFinish() {
  _isFinish = true;
  _progress = 1;
  _callback.RaiseOnce(*this);
}

void AsyncOperationBase::SetAbort() {
  if (IsDone()) return;
  Fail("user abort");
  VekLogger::Warning("Async operaiton has been abort : " + engine::ShortTypeName(typeid(*this)));
  InternalOnAbort();
}

}  // namespace assets
