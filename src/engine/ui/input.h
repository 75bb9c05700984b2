#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace engine {

enum class TouchPhase { Began, Held, Ended };

struct Touch {
  TouchPhase phase;
  Vec2 position;
};

/// What the user does in this frame, in screen pixels. The program that runs the launcher fills it in before the frame.
struct Input {
  static Input& Current();

  /// Forgets what was true of this frame only.
  void EndFrame();

  std::vector<Touch> touches;
  Vec2 mousePosition;
  /// Of the primary button.
  bool mouseWentDown = false;
  bool mouseWentUp = false;
};

}  // namespace engine
