// The last module: the game that the launcher hands over to.

#include "assets/package/vek_assets.h"
#include "engine/application/device.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_rect.h"
#include "game/framework.h"
#include "launch/main.h"
#include "lipsync/audio_lip_sync.h"
#include "sdk/bridge/hx_sdk.h"
#include "sdk/bridge/sdk_manager.h"

namespace sample_game {
namespace {

using namespace engine;

/// Shapes its rectangle to the vowel that the AudioLipSync beside it hears.
class Mouth : public Component {
  void OnStart() override {
    Object().GetComponent<lipsync::AudioLipSync>()->OnLipSyncSkeletonGraphic = Bind(
        [this](UiSkeleton*, lipsync::Vowel vowel) { Object().GetComponent<UiRect>()->sizeDelta = ShapeOf(vowel); });
  }

  static Vec2 ShapeOf(lipsync::Vowel vowel) {
    if (!vowel) return {90, 10};
    if (vowel == "a") return {110, 100};
    return vowel == "i" ? Vec2{140, 30} : Vec2{64, 72};
  }
};

class GamePlay : public Component {
  void OnStart() override { StartRoutine(Play()); }

  Routine<> Play() {
    const auto package = assets::VekAssets::GetPackage(kPackageName);
    // The screen adaptor keeps one design area in view, so each orientation has a layout of its own. A square screen
    // is portrait, as it is to the adaptor.
    const Vec2 screen = Screen::Current().size;
    co_await package->LoadSceneAsync(screen.x > screen.y ? "Level" : "LevelPortrait");
    Require<Label>("UINode/Version").text = "Resources " + package->GetPackageVersion();
    if (sdk::SDKManager::m_UseSdk) {
      sdk::HXSdk::GetServerTime(Bind([](const Text& time) {
        Require<Label>("UINode/Answer").text = "The Java host says it is " + time.value_or("?");
      }));
    }

    // There is nothing to play in a terminal.
    if (Device::Current().hasDisplay) co_return;
    co_await Seconds(1);
    launch::Main::QuitGame();
  }
};

const bool registered = RegisterComponents<GamePlay, Mouth>();

}  // namespace
}  // namespace sample_game
