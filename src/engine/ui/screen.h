#pragma once

#include "engine/core/geometry.h"

namespace engine {

/// The surface that is drawn on, in pixels from its bottom left corner. The program that runs the launcher sets it.
struct Screen {
  static Screen& Current();

  /// The part that no notch or rounded corner covers.
  Rect SafeArea() const { return {covered.low, size - covered.high}; }

  Vec2 size{1280, 720};
  Edges covered;
};

}  // namespace engine
