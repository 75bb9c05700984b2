/*
 * Fetches small files from one of two server addresses, chosen by the parity of a failure count
 * that all instances share. The constructor makes the choice once; Fetch and Download start a
 * requester and hand it to Complete, which waits for it and, on failure, raises the count and
 * throws.
 */
#include "assets/download/remote_files.h"

#include <unordered_map>

namespace assets {
namespace {

int& FailedCount(const std::string& packageName, const std::string& eventName) {
  static std::unordered_map<std::string, int> counts;
  return counts[packageName + '_' + eventName];
}

}  // namespace

int RequestHelper::GetRequestFailedCount(const std::string& packageName, const std::string& eventName) {
  return FailedCount(packageName, eventName);
}

void RequestHelper::RecordRequestFailed(const std::string& packageName, const std::string& eventName) {
  ++FailedCount(packageName, eventName);
}

// The last initializer reads the two names, so they must stay declared before _usesFallback. No
// failures or two pick the main address, one or three the fallback.
RemoteFiles::RemoteFiles(std::shared_ptr<IRemoteServices> services, std::string packageName, std::string eventName,
                         int timeout)
    : _services(std::move(services)),
      _packageName(std::move(packageName)),
      _eventName(std::move(eventName)),
      _timeout(timeout),
      _usesFallback(RequestHelper::GetRequestFailedCount(_packageName, _eventName) % 2 != 0) {}

std::string RemoteFiles::UrlOf(const std::string& fileName) const {
  return _usesFallback ? _services->GetRemoteFallbackURL(fileName) : _services->GetRemoteMainURL(fileName);
}

Routine<std::shared_ptr<EngineWebDataRequester>> RemoteFiles::Fetch(std::string url,
                                                                    std::function<void(float)> onProgress) {
  const auto requester = std::make_shared<EngineWebDataRequester>();
  requester->SendRequest(std::move(url), _timeout);
  co_await Complete(requester, std::move(onProgress));
  co_return requester;
}

Routine<> RemoteFiles::Download(std::string fileName, std::string savePath) {
  const auto requester = std::make_shared<EngineWebFileRequester>();
  requester->SendRequest(UrlOf(fileName), std::move(savePath), _timeout);
  co_await Complete(requester, nullptr);
}

Routine<> RemoteFiles::Complete(std::shared_ptr<EngineWebRequesterBase> requester,
                                std::function<void(float)> onProgress) {
  // The lambda may capture by reference because the parameters live in the coroutine's frame until
  // it ends. CheckTimeout has to run on each pass, since the requester does not notice a stall by
  // itself.
  co_await engine::Until([&] {
    if (onProgress) onProgress(requester->Progress());
    requester->CheckTimeout();
    return requester->IsDone();
  });
  if (!requester->HasError()) co_return;
  RequestHelper::RecordRequestFailed(_packageName, _eventName);
  throw OperationError(requester->GetError());
}

}  // namespace assets
