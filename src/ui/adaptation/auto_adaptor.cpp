/*
 * Fits the camera, the canvas scaler, the panel and the bars to the shape of the screen. OnCreate
 * settles the orientation and OnStart the side ratio and the wide flag; both are read once, and
 * the later steps build on them. The type None then only insets the panel, while KeepDesign sizes
 * the camera, places the scene bars and starts a routine that insets the panel after a pause.
 * OnFrame slides the scene bars towards the targets that UpdateMask sets.
 */
#include "ui/adaptation/auto_adaptor.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/component_fields.h"
#include "engine/ui/screen.h"

namespace ui {

using namespace engine;

Vec2 AutoAdaptor::GetScreenSize() const {
  if (adaptorType == AdaptorType::None) return Screen::Current().size;
  // On a wide landscape screen `_w2h * size` gives designWidth again, since AdaptiveScene set the
  // size to designWidth / _w2h.
  const float size = RequireCamera().orthographicSize;
  const Vec2 visible = _wideScreen ? Vec2{_landScape ? _w2h * size : designWidth, designHeight}
                                   : Vec2{std::min(designWidth, _landScape ? _w2h * size : size / _w2h), size};
  return visible * kCanvasUnitsPerWorldUnit;
}

void AutoAdaptor::UpdateMask(float moveDelta) {
  if (_wideScreen || !_bars.mask1) return;
  // With a ratio of 2 and a delta of 1 each bar shifts by 1. Targets count from the default
  // positions, so repeated calls do not add up.
  const Vec3 shift{_w2h * moveDelta / 2, 0, 0};
  _mask1TargetPos = _mask1DefaultPos - shift;
  _mask2TargetPos = _mask2DefaultPos + shift;
}

void AutoAdaptor::MoveMask(Transform& mask, Vec3& targetPos) {
  constexpr float kSpeed = 2, kIdle = 1e-5F, kArrived = 0.001F;
  if (targetPos.Length() < kIdle) return;
  const Vec3 position = mask.LocalPose().position;
  const Vec3 way = targetPos - position;
  const float step = kSpeed * static_cast<float>(Clock::FrameDelta());
  // Also true when the step is longer than the way left, which prevents overshooting, and when no
  // way is left, which keeps the division below from meeting zero.
  const bool arrives = way.Length() - step <= kArrived;
  mask.SetLocalPosition(arrives ? std::exchange(targetPos, {}) : position + way * (step / way.Length()));
}

void AutoAdaptor::Read(const ComponentFields& fields) {
  fields.Read("adaptorType", adaptorType, {"None", "KeepDesign"});
  fields.Read("designWidth", designWidth);
  fields.Read("designHeight", designHeight);
  fields.Read("defaultHeight", defaultHeight);
  fields.Read("wideScreenSize", wideScreenSize);
}

void AutoAdaptor::OnCreate() {
  ScreenAdaptor::OnCreate();
  // A square screen counts as portrait.
  _landScape = Screen::Current().size.x > Screen::Current().size.y;
}

void AutoAdaptor::OnStart() {
  const Vec2 screen = Screen::Current().size;
  // Long side over short side: 1920 x 1080 gives 1.78, which is not wide by the default limit of
  // 1.6, and 2048 x 1536 gives 1.33, which is.
  _w2h = _landScape ? screen.x / screen.y : screen.y / screen.x;
  _wideScreen = _w2h <= wideScreenSize;

  FindPanelAndScaler();
  if (adaptorType == AdaptorType::None) return InsetBySafeArea();
  const UiBars uiBars = FindUiBars("UIAdaptorMask");
  _bars = FindSceneBars("SceneMask/");
  // Comes before the routine, which needs the camera size and the bars' places set here.
  AdaptiveScene();
  StartRoutine(AdaptiveUI(uiBars));
}

void AutoAdaptor::OnFrame() {
  if (_bars.mask1) MoveMask(*_bars.mask1, _mask1TargetPos);
  if (_bars.mask2) MoveMask(*_bars.mask2, _mask2TargetPos);
}

void AutoAdaptor::InsetBySafeArea() {
  for (SceneObject* bars :
       {&RequireChild(RequireCamera().Object(), "SceneMask"), &RequireChild(Object(), "UIAdaptorMask")}) {
    bars->SetActive(false);
  }
  const Vec2 safe = Screen::Current().SafeArea().min;
  SetScaler(ReferenceResolution(), _landScape ? kMatchHeight : kMatchWidth);
  StretchPanel();
  InsetPanel(_landScape ? Vec2{safe.x, 0} : Vec2{0, safe.y});
}

void AutoAdaptor::AdaptiveScene() {
  // A 4:3 landscape screen gets 9.6 / 1.333 = 7.2, so the design's width just fits and the spare
  // room is above and below it.
  RequireCamera().orthographicSize = _wideScreen ? (_landScape ? designWidth : designHeight) / _w2h : defaultHeight;
  _bars.Place(SpareAxis(), Vec2{designWidth, designHeight}[SpareAxis()]);
  // Read after Place, because UpdateMask measures its shifts from the placed bars.
  _mask1DefaultPos = _bars.mask1->LocalPose().position;
  _mask2DefaultPos = _bars.mask2->LocalPose().position;
}

Routine<> AutoAdaptor::AdaptiveUI(UiBars bars) {
  // Pixels, taken for canvas units as they are: scenes are tuned to that.
  const Vec2 safe = Screen::Current().SafeArea().min;
  const int axis = SpareAxis();
  SetScaler(ReferenceResolution(), axis == 0 ? kMatchHeight : kMatchWidth);
  StretchPanel();
  _bars.mask1->Object().SetActive(true);
  _bars.mask2->Object().SetActive(true);
  co_await Seconds(kSettleTime);

  // The design's half extent over the camera size: 5.4 / 7.2 = 0.75 of the height on that 4:3
  // screen. On a landscape phone with a ratio of 2, 9.6 / 5 = 1.92 still has to be divided by 2,
  // giving 0.96 of the width.
  const float share = Vec2{designWidth, designHeight}[axis] / RequireCamera().orthographicSize;
  Vec2 inset;
  // In portrait the ratio multiplies where it divides in landscape; scenes are tuned to that too.
  inset[axis] = _wideScreen ? InsetFor(axis, share)
                            : std::max(InsetFor(axis, _landScape ? share / _w2h : share * _w2h), safe[axis]);
  InsetPanel(inset);
  bars.Place(_landScape ? Vec2{inset.x, 0} : Vec2{0, inset.y});
}

}  // namespace ui
