#include "engine/ui/button.h"

#include "engine/ui/camera.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Button::Tap() {
  if (IsLive()) Bind([this] { tapped.Raise(); })();
}

void Button::HandleInput() {
  static Ref<Button> pressed;
  const auto handle = [](Vec2 point, bool wentDown, bool wentUp) {
    if (wentDown) pressed = TopmostAt(point);
    if (!wentUp) return;
    Button* button = std::exchange(pressed, nullptr).Get();
    if (button && button == TopmostAt(point)) button->Tap();
  };

  const Input& input = Input::Current();
  handle(input.mousePosition, input.mouseWentDown, input.mouseWentUp);
  if (input.touches.empty()) return;
  const Touch finger = input.touches.front();
  handle(finger.position, finger.phase == TouchPhase::Began, finger.phase == TouchPhase::Ended);
}

Button* Button::TopmostAt(Vec2 point) {
  Button* topmost = nullptr;
  for (Button* button : InDrawOrder<Button>()) {
    const auto* rect = button->Object().GetComponent<UiRect>();
    if (rect && rect->LocalRect().Contains(rect->ScreenToLocal(point, Camera::Main()))) topmost = button;
  }
  return topmost;
}

}  // namespace engine
