#include "assets/download/buildin_manifest_operations.h"

#include "assets/download/engine_web_requester.h"

namespace assets {
namespace {

constexpr int kTimeout = 60;

template <class Requester, class... Target>
Routine<std::shared_ptr<Requester>> Fetch(std::string path, Target... target) {
  const auto requester = std::make_shared<Requester>();
  requester->SendRequest(PersistentHelper::ConvertToWWWPath(path), target..., kTimeout);
  co_await requester;
  if (requester->HasError()) throw OperationError(requester->GetError());
  co_return requester;
}

}  // namespace

Routine<> QueryBuildinPackageVersionOperation::Run() {
  const auto file = co_await Fetch<EngineWebDataRequester>(_persistent->GetBuildinPackageVersionFilePath());
  AcceptVersion(file->GetText(), "Buildin package version file content is empty !");
}

Routine<> UnpackBuildinManifestOperation::Run() {
  co_await Fetch<EngineWebFileRequester>(_persistent->GetBuildinPackageHashFilePath(_packageVersion),
                                         _persistent->GetSandboxPackageHashFilePath(_packageVersion));
  co_await Fetch<EngineWebFileRequester>(_persistent->GetBuildinPackageManifestFilePath(_packageVersion),
                                         _persistent->GetSandboxPackageManifestFilePath(_packageVersion));
}

Routine<> LoadBuildinManifestOperation::Run() {
  const auto file =
      co_await Fetch<EngineWebDataRequester>(_persistent->GetBuildinPackageManifestFilePath(_packageVersion));
  co_await Deserialize(file->GetData());
}

}  // namespace assets
