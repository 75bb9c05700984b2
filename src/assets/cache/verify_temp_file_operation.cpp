#include "assets/cache/verify_temp_file_operation.h"

#include <fmt/format.h>

#include "assets/core/vek_logger.h"
#include "engine/core/thread_pool.h"

namespace assets {

std::shared_ptr<VerifyTempFileOperation> VerifyTempFileOperation::CreateOperation(
    std::shared_ptr<VerifyTempFileElement> element) {
  return std::make_shared<VerifyTempFileWithThreadOperation>(std::move(element));
}

void VerifyTempFileWithThreadOperation::InternalOnUpdate() {
  if (!_isQueued) {
    _isQueued =
        engine::ThreadPool::Queue([element = _element] { element->Result = CacheHelper::VerifyingTempFile(*element); });
    if (!_isQueued) VekLogger::Warning("The thread pool is failed queued.");
  }
  _verifyResult = _element->Result;
  if (_verifyResult == EVerifyResult::Succeed) {
    Succeed();
  } else if (_verifyResult != EVerifyResult::None) {
    Fail(fmt::format("Failed verify file : {} ! ErrorCode : {}", _element->TempDataFilePath, ToString(_verifyResult)));
  }
}

}  // namespace assets
