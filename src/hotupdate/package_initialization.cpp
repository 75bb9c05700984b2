#include "hotupdate/package_initialization.h"

#include "assets/playmodes/editor_simulate_mode.h"
#include "assets/services/aes_descryption.h"
#include "assets/services/game_query_services.h"
#include "hotupdate/content_addresses.h"

namespace hotupdate {
namespace {

using namespace assets;

class RefusedInitialization final : public InitializationOperation {
 public:
  explicit RefusedInitialization(std::string reason) : _reason(std::move(reason)) {}

 private:
  Routine<> Run() override {
    Fail(_reason);
    co_return;
  }

  std::string _reason;
};

template <class Parameters>
std::unique_ptr<InitializeParameters> Online(const std::string& packageFolderUrl) {
  auto parameters = std::make_unique<Parameters>();
  parameters->BuildinQueryServices = std::make_shared<GameQueryServices>();
  parameters->RemoteServices = std::make_shared<RemoteServices>(packageFolderUrl, packageFolderUrl);
  return parameters;
}

std::unique_ptr<InitializeParameters> Simulated(const std::string& packageName) {
  auto parameters = std::make_unique<EditorSimulateModeParameters>();
  parameters->SimulateManifestFilePath =
      EditorSimulateModeHelper::SimulateBuild(ToString(EDefaultBuildPipeline::BuiltinBuildPipeline), packageName);
  return parameters;
}

std::unique_ptr<InitializeParameters> Bundled(EPlayMode playMode, const std::string& packageFolderUrl) {
  switch (playMode) {
    case EPlayMode::OfflinePlayMode: return std::make_unique<OfflinePlayModeParameters>();
    case EPlayMode::HostPlayMode: return Online<HostPlayModeParameters>(packageFolderUrl);
    case EPlayMode::SubGameHostPlayMode: return Online<SubGameHostPlayModeParameters>(packageFolderUrl);
    case EPlayMode::WebPlayMode: return Online<WebPlayModeParameters>(packageFolderUrl);
    default: throw std::invalid_argument("This play mode cannot use asset bundles !");
  }
}

}  // namespace

std::shared_ptr<InitializationOperation> InitializePackage(ResourcePackage& package, bool useAB, EPlayMode playMode,
                                                           const std::string& packageFolderUrl) {
  try {
    const auto parameters = useAB ? Bundled(playMode, packageFolderUrl) : Simulated(package.PackageName);
    parameters->DecryptionServices = std::make_shared<AESDescryption>();
    return package.InitializeAsync(*parameters);
  } catch (const std::exception& error) {
    return OperationSystem::Start<RefusedInitialization>(package.PackageName, error.what());
  }
}

}  // namespace hotupdate
