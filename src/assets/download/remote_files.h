#pragma once

#include "assets/core/routine_operation.h"
#include "assets/download/engine_web_requester.h"
#include "assets/services/service_interfaces.h"

namespace assets {

/// Counts failed requests by package and kind of operation, for the life of the process.
class RequestHelper {
 public:
  static int GetRequestFailedCount(const std::string& packageName, const std::string& eventName);
  static void RecordRequestFailed(const std::string& packageName, const std::string& eventName);
};

/// The content server as one operation sees it. All its requests go to the same address; each failure sends the next
/// operation of that kind to the other one.
class RemoteFiles {
 public:
  RemoteFiles(std::shared_ptr<IRemoteServices> services, std::string packageName, std::string eventName, int timeout);

  const std::shared_ptr<IRemoteServices>& Services() const { return _services; }
  int Timeout() const { return _timeout; }
  std::string UrlOf(const std::string& fileName) const;

  /// These throw an OperationError when the request fails or stalls.
  Routine<std::shared_ptr<EngineWebDataRequester>> Fetch(std::string url, std::function<void(float)> onProgress = {});
  Routine<> Download(std::string fileName, std::string savePath);

 private:
  Routine<> Complete(std::shared_ptr<EngineWebRequesterBase> requester, std::function<void(float)> onProgress);

  std::shared_ptr<IRemoteServices> _services;
  std::string _packageName;
  std::string _eventName;
  int _timeout;
  bool _usesFallback;
};

}  // namespace assets
