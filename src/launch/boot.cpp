#include "launch/boot.h"

#include "assets/core/vek_asset_settings.h"
#include "assets/novel/project_configuration_provider.h"
#include "assets/package/remote_debugger_in_runtime.h"
#include "assets/services/game_query_services.h"
#include "common/channel_config.h"
#include "engine/content/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/log_console.h"
#include "hotupdate/hot_update_manager.h"
#include "launch/main.h"
#include "lipsync/audio_lip_sync.h"
#include "sdk/bridge/hx_sdk.h"
#include "ui/adaptation/auto_adaptor.h"
#include "ui/adaptation/ignore_ui_safe_area.h"
#include "ui/adaptation/ui_auto_adaptor.h"
#include "ui/effects/localization_prefab_tool.h"
#include "ui/effects/ui_screen_tap_vfx.h"

namespace launch {

using namespace engine;

void RegisterLauncher() {
  RegisterComponents<Transform, Camera, Canvas, CanvasScaler, UiRect, Image, RawImage, Label, Button, LogConsole>();
  RegisterComponents<AudioSource, AnimationController, WorldSkeleton, UiSkeleton>();
  RegisterComponents<assets::RemoteDebuggerInRuntime, lipsync::LipSync, lipsync::AudioLipSync>();
  RegisterComponents<ui::AutoAdaptor, ui::UIAutoAdaptor, ui::IgnoreUISafeArea, ui::FillImage, ui::UIScreenTapVFX,
                     ui::LocalizationPrefabTool>();
  RegisterComponents<hotupdate::GameHotUpdate, hotupdate::HotUpdateManager, hotupdate::ResDownloader,
                     hotupdate::UIHotUpdate, Main>();

  SettingsObject::Register<assets::VekAssetSettings>();
  SettingsObject::Register<assets::BuildinFileManifest>();
  SettingsObject::Register<assets::VellumarConfigurationSetting>();

  for (const EmbeddedFile& file : EmbeddedResources()) Resources::Add(std::string(file.name), std::string(file.bytes));
}

void CheckConfiguration() {
  common::ChannelConfig::Load();
  // The one entry that the launch needs whether or not it uses the SDK.
  sdk::HXSdk::RequireSDKConfig("hx_product");
  // An application may ship no list of built-in files, but one that it ships must be readable.
  Resources::Load<assets::BuildinFileManifest>("BuildinFileManifest");
}

bool OpenFirstScene() {
  bool isOpen = false;
  RunLogged("the first scene",
            [&] { isOpen = Scene::Load(*Resources::Require<SceneAsset>("Launch"), SceneMode::Single)->IsValid(); });
  return isOpen;
}

}  // namespace launch
