#pragma once

#include "assets/cache/cache_manager.h"
#include "assets/services/service_interfaces.h"

namespace assets {

/// How a package is to be served. Which of the five derived records it is chooses the play mode.
struct InitializeParameters {
  virtual ~InitializeParameters() = default;

  /// Empty roots stand for the defaults.
  std::string BuildinRootDirectory;
  std::string SandboxRootDirectory;
  /// Cached files keep their bundle's extension.
  bool CacheFileAppendExtension = false;
  EVerifyLevel CacheBootVerifyLevel = EVerifyLevel::Middle;
  /// Destroys providers without handles in every frame, not only when asked to unload.
  bool AutoDestroyAssetProvider = false;
  /// Files of at least this size are downloaded resumably.
  std::uint32_t BreakpointResumeFileSize = 2147483647;
  std::shared_ptr<IDecryptionServices> DecryptionServices;
};

struct EditorSimulateModeParameters final : InitializeParameters {
  std::string SimulateManifestFilePath;
};

struct OfflinePlayModeParameters final : InitializeParameters {};

/// What the modes with a server have in common. Both services are required.
struct OnlineParameters : InitializeParameters {
  std::shared_ptr<IRemoteServices> RemoteServices;
  std::shared_ptr<IBuildinQueryServices> BuildinQueryServices;
};

/// What the two host modes have in common. The second service is required if there is the first.
struct HostedParameters : OnlineParameters {
  std::shared_ptr<IDeliveryQueryServices> DeliveryQueryServices;
  std::shared_ptr<IDeliveryLoadServices> DeliveryLoadServices;
};

struct HostPlayModeParameters final : HostedParameters {};
struct SubGameHostPlayModeParameters final : HostedParameters {};

struct WebPlayModeParameters final : OnlineParameters {
  std::shared_ptr<IWechatQueryServices> WechatQueryServices;
};

}  // namespace assets
