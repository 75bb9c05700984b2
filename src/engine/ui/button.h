#pragma once

#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine {

/// Makes its object's UiRect clickable: a press and a release within it are one tap.
class Button : public Component {
 public:
  /// Acts as the user's tap does. Nothing happens unless the button is live.
  void Tap();

  Event<> tapped;

 private:
  friend class FrameLoop;
  static void HandleInput();
  static Button* TopmostAt(Vec2 point);
};

}  // namespace engine
