#pragma once

#include "engine/ui/ui_rect.h"

namespace engine {

/// The top of a tree of UI rectangles: it covers the screen, whatever stands above it, so that the world positions of
/// everything on it are screen pixels. Field: "order".
class Canvas : public UiRect {
 public:
  /// A sprite with this many pixels per unit is shown at one pixel per canvas unit.
  static constexpr float kReferencePixelsPerUnit = 100;

  /// Screen pixels per canvas unit: 1 unless a CanvasScaler stands beside the canvas.
  float ScaleFactor() const;
  Rect LocalRect() const override;
  Pose LocalPose() const override;

  /// Higher canvases are drawn over lower ones.
  int order = 0;

 protected:
  void Read(const ComponentFields& fields) override;
};

/// Scales a canvas so that it measures the reference resolution along the matched axis.
class CanvasScaler : public Component {
 public:
  float ScaleFactor() const;

  Vec2 referenceResolution{1920, 1080};
  /// 0 matches the width and 1 the height; values between blend the two.
  float matchWidthOrHeight = 0;

 protected:
  void Read(const ComponentFields& fields) override;
};

}  // namespace engine
