#include "engine/web/transfer.h"

#include <unistd.h>

namespace engine {
namespace {

/// Gathering the network's small pieces into large writes is what lets a download keep up with the wire.
constexpr std::size_t kWriteSize = 1 << 20;

}  // namespace

/// Runs a step under the lock; an error ends the transfer.
template <class Step>
void Transfer::WhileRunning(Step step) {
  const std::lock_guard lock(_mutex);
  if (_isDone) return;
  try {
    step();
  } catch (const std::exception& error) {
    End(error.what());
  }
}

void Transfer::Abort() {
  WhileRunning([this] {
    if (_file && _order.file->removeOnAbort) {
      ::unlink(_order.file->path.c_str());
    } else {
      Flush();
    }
    End("Request aborted");
  });
}

void Transfer::Begin(long status, std::uint64_t expectedBytes) {
  WhileRunning([&] {
    _status = status;
    _expectedBytes = expectedBytes;
    if (!_order.file || !IsSuccessStatus(status)) return;
    const bool append = _order.file->append && status == kPartialContent;
    CreateFolderOf(_order.file->path);
    _file.emplace(_order.file->path, append ? File::Mode::Append : File::Mode::Truncate);
    _unwritten.reserve(std::min<std::uint64_t>(expectedBytes, kWriteSize));
  });
}

void Transfer::Receive(std::string_view bytes) {
  WhileRunning([&] {
    if (_file) {
      if (_unwritten.size() + bytes.size() > kWriteSize) Flush();
      _unwritten += bytes;
    } else if (_order.file) {
      return End("");  // An error page: the status says all that a file download needs to know.
    } else {
      _outcome.body += bytes;
    }
    _receivedBytes += bytes.size();
  });
}

void Transfer::Finish(std::string error) {
  WhileRunning([&] {
    Flush();
    End(std::move(error));
  });
}

void Transfer::Flush() {
  if (_file) _file->Write(_unwritten);
  _unwritten.clear();
}

void Transfer::End(std::string error) {
  _file.reset();
  std::string().swap(_unwritten);
  _outcome.error = std::move(error);
  _isDone = true;
}

}  // namespace engine
