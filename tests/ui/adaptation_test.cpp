/*
 * Drives the two adaptor components through a small scene built from JSON and checks what they do
 * to the camera, the canvas scaler, the panel and the bars. Order matters: a test sets the shared
 * Screen::Current() first where it needs a particular screen, then calls BuildScene, whose steps
 * let the adaptor fit itself, and then reads the result back by object path. The table-driven
 * cases cover the fit at rest; the later ones cover sliding bars, missing objects and elements
 * that undo the panel's inset.
 */
#include "engine/ui/screen.h"
#include "support/engine_test.h"
#include "ui/adaptation/auto_adaptor.h"

namespace tests {
namespace {

// Compares x and y only, so it takes a Vec2 or a Vec3 and ignores z. The 0.01 leeway lets a row
// give 1971.11 for (5022.22 - 1080) / 2.
MATCHER_P2(IsNear, x, y, fmt::format("is near ({}, {})", x, y)) {
  *result_listener << fmt::format("({}, {})", arg.x, arg.y);
  return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

constexpr const char* kKeepDesign = R"({"type": "AutoAdaptor", "adaptorType": "KeepDesign"})";
// With no adaptorType, the rows below expect both of this adaptor's bar groups to be inactive and
// the camera size to be 5.
constexpr const char* kSafeAreaOnly = R"({"type": "AutoAdaptor"})";
constexpr const char* kLandscape = R"({"type": "UIAutoAdaptor"})";

class AdaptationTest : public EngineTest {
 protected:
  /// A scene with the bars of both adaptors.
  static void BuildScene(const std::string& adaptor, const std::string& scaler = R"(, {"type": "CanvasScaler"})") {
    // The same two names exist directly under Camera and again under SceneMask, one pair for each
    // adaptor, so a test has to give the parent in the path to reach the right one.
    const std::string masks = R"({"name": "mask1"}, {"name": "mask2"})";
    Build(R"({"name": "Camera", "components": [{"type": "Camera"}], "children": [)" + masks +
          R"(, {"name": "SceneMask", "children": [)" + masks + "]}]}");
    std::string bars;
    // The first bar gets no leading comma, so the text remains a valid list when it is pasted into
    // both mask groups below.
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) {
      bars +=
          fmt::format(R"({}{{"name": "mask{}", "components": [{{"type": "UiRect"}}]}})", bars.empty() ? "" : ",", side);
    }
    // Built after the camera, so a main camera already exists when the adaptor starts. The scaler
    // text brings its own leading comma, which is why passing an empty string still leaves a valid
    // component list.
    Build(R"({"name": "Canvas", "components": [{"type": "Canvas"})" + scaler + R"(], "children": [
        {"name": "UINode", "components": [{"type": "UiRect"}, )" +
          adaptor + R"(], "children": [
          {"name": "UIAdaptorMask", "children": [)" +
          bars + R"(]}, {"name": "UIAdaptiveMask", "children": [)" + bars + "]}]}]}");
    Step();
    Step(0.1);
  }

  // The result is dereferenced at once, so the path must name an existing object that has a
  // UiRect.
  static UiRect& RectOf(const std::string& path) { return *SceneObject::Find(path)->GetComponent<UiRect>(); }
  static Pose PoseOf(const std::string& path) { return SceneObject::Find(path)->GetTransform().LocalPose(); }
};

// One screen and the fit expected on it. Only one side is stored, because the second scene bar and
// the panel's opposite edges are expected to mirror it.
struct ScreenRow {
  const char* name;
  const char* adaptor;
  Vec2 screen, covered;
  float cameraSize;
  // A firstSceneBar with y set means bars above and below, with x set bars at the sides. A
  // negative inset lets the panel overhang: PortraitTablet has a canvas 810 wide, and (810 - 1920)
  // / 2 = -555.
  Vec2 firstSceneBar, inset, uiBarShift;
  /// Of the canvas; its reference height is 1080 throughout.
  float referenceWidth;
  // 0 fits the canvas to the reference width, 1 to the reference height: at 1, a 2400 by 1080
  // screen gives a canvas 2400 wide.
  float match;
};

class ScreenTest : public AdaptationTest, public testing::WithParamInterface<ScreenRow> {};

TEST_P(ScreenTest, FitsCameraBarsAndPanelFromTheScreenAlone) {
  const ScreenRow& row = GetParam();
  // Must come before BuildScene, whose steps make the adaptor read the screen. Only the first
  // corner is covered, yet the checks below expect an equal inset on the opposite sides.
  Screen::Current() = {row.screen, {row.covered, {}}};
  BuildScene(row.adaptor);
  // This compares pointers, not text, so a row has to use the named constants; the same JSON typed
  // into a row could compare unequal.
  const bool isLandscapeAdaptor = row.adaptor == kLandscape;
  const std::string sceneBars = isLandscapeAdaptor ? "Camera/" : "Camera/SceneMask/";
  const std::string uiBars = isLandscapeAdaptor ? "UIAdaptiveMask/" : "UIAdaptorMask/";

  EXPECT_NEAR(Camera::Main()->orthographicSize, row.cameraSize, 1e-4);
  EXPECT_THAT(PoseOf(sceneBars + "mask1").position, IsNear(row.firstSceneBar.x, row.firstSceneBar.y));
  EXPECT_THAT(PoseOf(sceneBars + "mask2").position, IsNear(-row.firstSceneBar.x, -row.firstSceneBar.y));
  const auto& scaler = *SceneObject::Find("Canvas")->GetComponent<CanvasScaler>();
  EXPECT_THAT(scaler.referenceResolution, IsNear(row.referenceWidth, 1080));
  EXPECT_EQ(scaler.matchWidthOrHeight, row.match);
  EXPECT_THAT(RectOf("UINode").OffsetMin(), IsNear(row.inset.x, row.inset.y));
  EXPECT_THAT(RectOf("UINode").OffsetMax(), IsNear(-row.inset.x, -row.inset.y));
  EXPECT_THAT(RectOf(uiBars + "maskLeft").anchoredPosition, IsNear(-row.uiBarShift.x, 0));
  EXPECT_THAT(RectOf(uiBars + "maskTop").anchoredPosition, IsNear(0, row.uiBarShift.y));
  EXPECT_EQ(SceneObject::Find("SceneMask")->IsActive(), row.adaptor != kSafeAreaOnly);
  EXPECT_EQ(SceneObject::Find("UINode/UIAdaptorMask")->IsActive(), row.adaptor != kSafeAreaOnly);
  if (row.adaptor == kSafeAreaOnly) return;
  // Bars above and below are 50 wide and 10 high; bars at the sides are the reverse.
  EXPECT_EQ(PoseOf(sceneBars + "mask2").scale, (row.firstSceneBar.x == 0 ? Vec3{50, 10, 0} : Vec3{10, 50, 0}));
}

// Tablet: match 0 makes the canvas 1920 wide and 1920 * 1536 / 2048 = 1440 high, so the inset is
// (1440 - 1080) / 2 = 180 and the camera size 1440 / 200 = 7.2. LongPhone: match 1 makes it 2400
// wide, the panel is capped at 1.92 * 1080 = 2073.6, and the 163.2 left on each side outweighs the
// covered 80. Phone has no such surplus, so there the 80 decides. The landscape adaptor's cap is
// 2.26 * 1080 = 2440.8, which leaves 75.6 a side of LandscapeLongPhone's 2592.
INSTANTIATE_TEST_SUITE_P(
    , ScreenTest,
    testing::Values(
        ScreenRow{"Tablet", kKeepDesign, {2048, 1536}, {80, 80}, 7.2F, {0, 10.4F}, {0, 180}, {}, 1920, 0},
        ScreenRow{"SixteenToTen", kKeepDesign, {1600, 1000}, {}, 6, {0, 10.4F}, {0, 60}, {}, 1920, 0},
        ScreenRow{"LongPhone", kKeepDesign, {2400, 1080}, {80, 0}, 5, {14.6F, 0}, {163.2F, 0}, {163.2F, 0}, 1920, 1},
        ScreenRow{"Phone", kKeepDesign, {1920, 1080}, {80, 0}, 5, {14.6F, 0}, {80, 0}, {80, 0}, 1920, 1},
        ScreenRow{"PortraitTablet", kKeepDesign, {1536, 2048}, {}, 4.05F, {14.6F, 0}, {-555, 0}, {}, 1920, 1},
        ScreenRow{"PortraitPhone", kKeepDesign, {1080, 2400}, {0, 60}, 5, {0, 10.4F}, {0, 60}, {0, 60}, 1920, 0},
        ScreenRow{"SafeAreaOnly", kSafeAreaOnly, {2400, 1080}, {80, 60}, 5, {}, {80, 0}, {}, 1920, 1},
        ScreenRow{"SafeAreaOnlyPortrait", kSafeAreaOnly, {1080, 2400}, {80, 60}, 5, {}, {0, 60}, {}, 1920, 0},
        ScreenRow{"LandscapeTablet", kLandscape, {2048, 1536}, {}, 8.475F, {0, 10.4F}, {0, 307.5F}, {}, 2260, 0},
        ScreenRow{"Landscape16x10", kLandscape, {1600, 1000}, {80, 0}, 7.0625F, {0, 10.4F}, {0, 166.25F}, {}, 2260, 0},
        ScreenRow{"LandscapePortrait", kLandscape, {1080, 2400}, {}, 25.1111F, {0, 10.4F}, {0, 1971.11F}, {}, 2260, 0},
        ScreenRow{"LandscapeLongPhone", kLandscape, {2880, 1200}, {}, 5, {-16.3F, 0}, {75.6F, 0}, {75.6F, 0}, 1920, 1},
        ScreenRow{"LandscapePhone", kLandscape, {2400, 1080}, {40, 0}, 5, {-16.3F, 0}, {40, 0}, {40, 0}, 1920, 1}),
    RowName());

TEST_F(AdaptationTest, SceneBarsSlideAtTwoUnitsASecondAndStopExactly) {
  Screen::Current().size = {2000, 1000};
  BuildScene(kKeepDesign);
  auto& adaptor = *SceneObject::Find("UINode")->GetComponent<ui::AutoAdaptor>();
  // The width is cut to 1.92 * 1000 = 1920, the same cap that limits the panel in the LongPhone
  // row.
  EXPECT_THAT(adaptor.GetScreenSize(), IsNear(1920, 1000));
  const Vec3 rest = PoseOf("SceneMask/mask1").position;
  adaptor.UpdateMask(2);
  // A quarter of a second moves each bar 0.5 inwards: 14.6 - 0.5 = 14.1, negated for mask2.
  Step(0.25);
  EXPECT_THAT(PoseOf("SceneMask/mask2").position, IsNear(-14.1, 0));
  // Time enough for 10 units, so ending at 14.6 - 2 = 12.6 shows that the target is not overshot.
  Step(5);
  EXPECT_THAT(PoseOf("SceneMask/mask1").position, IsNear(12.6, 0));
  adaptor.ResetMask();
  Step(5);
  EXPECT_EQ(PoseOf("SceneMask/mask1").position, rest);
}

TEST_F(AdaptationTest, SceneBarsStayPutOnAWideScreen) {
  // At 4:3 the bars sit above and below, as in the Tablet row, and UpdateMask must not move them.
  Screen::Current().size = {2048, 1536};
  BuildScene(kKeepDesign);
  const Vec3 rest = PoseOf("SceneMask/mask1").position;
  SceneObject::Find("UINode")->GetComponent<ui::AutoAdaptor>()->UpdateMask(2);
  Step(1);
  EXPECT_EQ(PoseOf("SceneMask/mask1").position, rest);
}

TEST_F(AdaptationTest, WhatIsMissingIsNamedOnceAndNothingChanges) {
  BuildScene(kKeepDesign, "");
  SceneObject::Find("UINode")->GetComponent<ui::AutoAdaptor>()->UpdateMask(1);
  Step(1);
  EXPECT_EQ(PoseOf("SceneMask/mask1").position, Vec3());
  // The second adaptor now starts without a main camera. The list below is exact, so neither
  // adaptor may repeat its message on a later step.
  SceneObject::Find("Camera")->Destroy();
  Build(fmt::format(R"({{"name": "Panel", "components": [{}]}})", kLandscape));
  Step(1);
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("CanvasScaler"), HasSubstr("main camera")));
}

TEST_F(AdaptationTest, EdgeAnchoredElementsIgnoreTheSafeArea) {
  BuildScene(kSafeAreaOnly);
  // Set after BuildScene's steps, so these values replace whatever inset the adaptor gave the
  // panel.
  RectOf("UINode").SetOffsets({80, 30}, {-80, -20});
  // An element at an edge has the panel's offset there subtracted: top left gives 10 - 80 = -70
  // and 10 + 20 = 30. The last one stretches across x and sits midway in y, so it touches no
  // single edge and stays at (10, 10).
  for (const auto& [min, max, expected] : std::vector<std::tuple<std::string, std::string, Vec2>>{
           {"0, 1", "0, 1", {-70, 30}}, {"1, 0", "1, 0", {90, -20}}, {"0, 0.5", "1, 0.5", {10, 10}}}) {
    const auto& element = Build(fmt::format(R"({{"name": "E", "components": [{{"type": "IgnoreUISafeArea"}},
        {{"type": "UiRect", "anchorMin": [{}], "anchorMax": [{}], "anchoredPosition": [10, 10]}}]}})",
                                            min, max));
    Step();
    EXPECT_EQ(element.GetComponent<UiRect>()->anchoredPosition, expected) << min;
  }
}

}  // namespace
}  // namespace tests
