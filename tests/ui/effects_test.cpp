/*
 * Checks the mesh of a partly filled sliced image, the pooled effects spawned by screen taps,
 * button presses, and the binding of localization keys. The image cases read geometry straight
 * from BuildMesh, while the tap and button cases write the shared Input::Current() and then step
 * the engine so that its components see it. Scenes come from JSON, and results are read from the
 * built objects or the error log.
 */
#include "engine/content/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_rect.h"
#include "support/engine_test.h"
#include "ui/effects/fill_image.h"
#include "ui/effects/localization_prefab_tool.h"

namespace tests {
namespace {

using EffectsTest = EngineTest;

/// Each quad of the middle row, as "left..right (left u..right u)"; u is in the texture's 84 pixels.
std::vector<std::string> MiddleRow(const Mesh& mesh) {
  // Each quad is four vertices in a row, with its low corner first and the opposite corner third.
  // Only quads that span y = 25, half the bar's height of 50, are kept, so the rows above and
  // below drop out.
  std::vector<std::string> quads;
  for (std::size_t i = 0; i < mesh.vertices.size(); i += 4) {
    const Vertex &low = mesh.vertices[i], &high = mesh.vertices[i + 2];
    if (low.position.y >= 25 || high.position.y <= 25) continue;
    quads.push_back(
        fmt::format("{:.0f}..{:.0f} ({:.0f}..{:.0f})", low.position.x, high.position.x, low.uv.x * 84, high.uv.x * 84));
  }
  return quads;
}

TEST_F(EffectsTest, AFillImageCropsItsBordersAndSqueezesItsCentre) {
  SceneObject& bar =
      Build(R"({"name": "Bar", "components": [{"type": "UiRect", "pivot": [0, 0], "sizeDelta": [300, 50]},
      {"type": "FillImage", "imageType": "Filled", "sprite": {"texture": "Rounded", "border": [20, 10, 20, 10]}}]})");
  auto& image = *bar.GetComponent<ui::FillImage>();
  // Sets the amount and rebuilds the mesh, so each check also reflects the changes made to the
  // size, sprite or fill method since the last one.
  const auto at = [&](float amount) {
    image.SetFillAmount(amount);
    return MiddleRow(image.BuildMesh());
  };
  EXPECT_THAT(at(0), ElementsAre("0..0 (0..0)"));
  // 0.05 * 300 = 15 ends inside the left border, which is cut off at its normal scale, u 0..15. At
  // 0.5 the centre ends at 150 but still shows its whole u range 20..64, squeezed. At 0.95 the
  // fill ends at 285, 5 into the right border, so u stops at 69.
  EXPECT_THAT(at(0.05F), ElementsAre("0..15 (0..15)"));
  EXPECT_THAT(at(0.5F), ElementsAre("0..20 (0..20)", "20..150 (20..64)"));
  EXPECT_THAT(at(0.95F), ElementsAre("0..20 (0..20)", "20..280 (20..64)", "280..285 (64..69)"));
  EXPECT_THAT(at(1), ElementsAre("0..20 (0..20)", "20..280 (20..64)", "280..300 (64..84)"));
  EXPECT_EQ(image.BuildMesh().indices.size(), 9U * 6);
  // An amount exactly at a slice's share of the bar falls into the later slice, at zero length.
  bar.GetComponent<UiRect>()->sizeDelta.x = 1000;
  EXPECT_THAT(at(20.0F / 1000), ElementsAre("0..20 (0..20)", "20..20 (20..64)"));
  // The amount is the sum of the left border's and the centre's shares, kept as two divisions
  // because 0.98F may not round to the same float.
  EXPECT_THAT(at(20.0F / 1000 + 960.0F / 1000), ElementsAre("0..20 (0..20)", "20..980 (20..64)", "980..980 (64..64)"));

  image.fillCenter = false;
  EXPECT_THAT(at(0.5F), ElementsAre("0..20 (0..20)"));
  // The two borders need 40 but have 20, so each is halved to 10 while keeping its full 20 pixels
  // of texture.
  bar.GetComponent<UiRect>()->sizeDelta.x = 20;
  EXPECT_THAT(at(1), ElementsAre("0..10 (0..20)", "10..20 (64..84)"));
  bar.GetComponent<UiRect>()->sizeDelta.x = 0;
  EXPECT_THAT(image.BuildMesh().vertices, IsEmpty());

  bar.GetComponent<UiRect>()->sizeDelta.x = 300;
  image.fillMethod = Image::FillMethod::Vertical;
  // A vertical fill of 0.4 reaches 0.4 * 50 = 20, below the sampled height of 25, so no quad is
  // listed; 0.6 reaches 30.
  EXPECT_THAT(at(0.4F), IsEmpty());
  EXPECT_THAT(at(0.6F), ElementsAre("0..20 (0..20)", "280..300 (64..84)"));
  image.sprite->border = {};
  EXPECT_THAT(at(0.6F), ElementsAre("0..300 (0..84)")) << "an ordinary image";
}

// The comma expression registers the Spark resource before the canvas that names it is built; the
// order must stay that way.
class TapTest : public EngineTest {
 protected:
  /// At the screen's 1280 by 720, a canvas unit is half a pixel.
  SceneObject& canvas = (Resources::Add("Spark.object", R"({"name": "Spark", "components": [{"type": "UiRect"}]})"),
                         Build(R"({"name": "Canvas", "components": [
      {"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [2560, 1440]},
      {"type": "UIScreenTapVFX", "VFXGO": "Spark", "VFXParentContainer": ""}]})"));

  // Takes two steps, one for the press and one for the release. Assigning a whole new state clears
  // the press before the second step.
  static void Click(Vec2 down, Vec2 up) {
    Input::Current() = {.mousePosition = down, .mouseWentDown = true};
    Step();
    Input::Current() = {.mousePosition = up, .mouseWentUp = true};
    Step();
  }
  auto ActiveSparks() const { return std::ranges::count_if(canvas.Children(), &SceneObject::IsActive); }
};

TEST_F(TapTest, EffectsAreSpawnedAtTheTapAndPooledUpToTheCapacity) {
  for (int i = 0; i < 25; ++i) Click({740, 360}, {});
  // 740 is 100 pixels right of the centre at 640, hence 200 canvas units. The releases are at the
  // origin, so this also shows that the press sets the position.
  EXPECT_EQ(canvas.Children().back()->GetComponent<UiRect>()->anchoredPosition, (Vec2{200, 0}));
  Step(1);
  EXPECT_EQ(ActiveSparks(), 25);
  Step(0.01);
  EXPECT_EQ(ActiveSparks(), 0);
  // All 25 could be active at once, but only 20 are kept for reuse when they end.
  EXPECT_EQ(canvas.Children().size(), 20U);

  // A spark destroyed from outside must not be handed out again: 19 remain, so 20 active ones take
  // one new spark.
  canvas.Children().front()->Destroy();
  Device::Current().platform = Platform::Android;
  Input::Current().touches.assign(20, {TouchPhase::Began, {}});
  Step();
  Step();
  EXPECT_EQ(ActiveSparks(), 20);
  EXPECT_EQ(canvas.Children().size(), 20U);

  // This component names no effect, and a full click must log that just once.
  Build(R"({"name": "Bare", "components": [{"type": "UIScreenTapVFX"}]})");
  Click({}, {});
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("缺少对应的特效资源。")));
}

TEST_F(TapTest, AButtonTakesAPressAndAReleaseWithinIt) {
  SceneObject& button = Build(R"({"name": "B", "components": [{"type": "UiRect"}, {"type": "Button"}]})", {&canvas});
  int taps = 0;
  button.GetComponent<Button>()->tapped.Add([&] { ++taps; });
  // These are 48 and 52 canvas units right of the centre, on either side of the button's right
  // edge.
  const Vec2 inside{664, 360}, outside{666, 360};
  Click(inside, outside);
  Click(outside, inside);
  Click(inside, inside);
  button.SetActive(false);
  Click(inside, inside);
  EXPECT_EQ(taps, 1);
}

TEST_F(EffectsTest, BindingAKeyNotesTheKindOfElement) {
  SceneObject& element = Build(R"({"name": "E", "components": [{"type": "LocalizationPrefabTool"}]})");
  auto& tool = *element.GetComponent<ui::LocalizationPrefabTool>();
  EXPECT_TRUE(tool.BindKey(12) && tool.languageKey == 12 && tool.type == 0);
  element.AddComponent<Label>();
  // A key of 0 is refused, yet the type is still updated.
  EXPECT_TRUE(!tool.BindKey(0) && tool.type == 1);
  element.AddComponent<RawImage>();
  // The Label is still attached, so a RawImage takes precedence over it.
  EXPECT_TRUE(tool.BindKey(1) && tool.type == 3);
}

}  // namespace
}  // namespace tests
