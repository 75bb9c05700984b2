// The second module: the puzzle itself.

#include "assets/package/vek_assets.h"
#include "engine/ui/graphic.h"
#include "game/framework.h"

namespace sample_game {
namespace {

using namespace engine;

/// Shows a picture that it loads from the package.
class PictureBoard : public Component {
  void OnStart() override { StartRoutine(ShowPicture()); }

  Routine<> ShowPicture() {
    const auto handle = co_await assets::VekAssets::GetPackage(kPackageName)->LoadAssetAsync<Texture>("Picture");
    Object().GetComponent<RawImage>()->texture = handle->GetAssetObject<Texture>();
  }
};

const bool registered = RegisterComponents<PictureBoard>();

}  // namespace
}  // namespace sample_game
