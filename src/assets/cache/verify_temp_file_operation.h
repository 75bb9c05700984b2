#pragma once

#include "assets/cache/cache_helper.h"
#include "assets/core/async_operation_base.h"

namespace assets {

/// Checks a downloaded file's size and CRC.
class VerifyTempFileOperation : public AsyncOperationBase {
 public:
  /// The operation is not started.
  static std::shared_ptr<VerifyTempFileOperation> CreateOperation(std::shared_ptr<VerifyTempFileElement> element);

  EVerifyResult VerifyResult() const { return _verifyResult; }
  /// Public for a caller that blocks the frame and so has to advance the operation itself.
  void InternalOnUpdate() override = 0;

 protected:
  EVerifyResult _verifyResult = EVerifyResult::None;
};

class VerifyTempFileWithThreadOperation final : public VerifyTempFileOperation {
 public:
  explicit VerifyTempFileWithThreadOperation(std::shared_ptr<VerifyTempFileElement> element)
      : _element(std::move(element)) {}

  void InternalOnUpdate() override;

 private:
  void InternalOnStart() override { InternalOnUpdate(); }

  std::shared_ptr<VerifyTempFileElement> _element;
  bool _isQueued = false;
};

}  // namespace assets
