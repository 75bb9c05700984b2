/*
 * Fits a landscape scene to the screen in two steps: the camera and the scene bars at once, the
 * panel and its bars after a settle time. Both follow one choice made at the start. A narrow
 * screen keeps the width and gets bars above and below; a wider one keeps the height and gets them
 * at the sides.
 */
#include "ui/adaptation/ui_auto_adaptor.h"

#include <algorithm>

#include "engine/scene/component_fields.h"
#include "engine/ui/screen.h"

namespace ui {

using namespace engine;

void UIAutoAdaptor::Read(const ComponentFields& fields) {
  fields.Read("maxWidth", maxWidth);
  fields.Read("minHeight", minHeight);
  fields.Read("defaultHeight", defaultHeight);
  fields.Read("narrowScreenSize", narrowScreenSize);
}

void UIAutoAdaptor::OnCreate() {
  ScreenAdaptor::OnCreate();
  _sceneBars = FindSceneBars("");
  _uiBars = FindUiBars("UIAdaptiveMask");
}

void UIAutoAdaptor::OnStart() {
  _w2H = Screen::Current().size.x / Screen::Current().size.y;
  _narrowScreen = _w2H <= narrowScreenSize;
  FindPanelAndScaler();
  AdaptiveScene();
  StartRoutine(AdaptiveUI());
}

void UIAutoAdaptor::AdaptiveScene() {
  RequireCamera().orthographicSize = _narrowScreen ? maxWidth / _w2H : minHeight;
  _narrowScreen ? _sceneBars.Place(1, defaultHeight) : _sceneBars.Place(0, -maxWidth);
}

Routine<> UIAutoAdaptor::AdaptiveUI() {
  constexpr float kPhoneReferenceWidth = 1920;
  const float safeLeft = Screen::Current().SafeArea().min.x;
  StretchPanel();
  SetScaler({_narrowScreen ? maxWidth * kCanvasUnitsPerWorldUnit : kPhoneReferenceWidth,
             defaultHeight * kCanvasUnitsPerWorldUnit},
            _narrowScreen ? kMatchWidth : kMatchHeight);
  co_await Seconds(kSettleTime);

  const float size = RequireCamera().orthographicSize;
  // At 4:3 the camera's size is 11.3 / 1.333 = 8.475, so the panel gets 5.4 / 8.475 = 64% of its
  // parent's height.
  const Vec2 inset = _narrowScreen ? Vec2{0, InsetFor(1, defaultHeight / size)}
                                   : Vec2{std::max(InsetFor(0, maxWidth / (size * _w2H)), safeLeft), 0};
  InsetPanel(inset);
  _uiBars.Place({inset.x, 0});
}

}  // namespace ui
