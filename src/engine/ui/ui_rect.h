#pragma once

#include "engine/scene/transform.h"

namespace engine {

class Camera;

/// A transform that is a rectangle, laid out within its parent's. The anchors are fractions of the parent's rectangle;
/// the corners keep their offsets from them. Everything is worked out when it is asked for: there is no layout pass.
/// Fields: the members below, or "offsetMin" and "offsetMax" in place of the last two.
class UiRect : public Transform {
 public:
  /// In the object's own space, whose origin is the pivot.
  virtual Rect LocalRect() const;
  Pose LocalPose() const override;
  void SetLocalPosition(Vec3 position) override;

  /// From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
  Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
  void SetOffsets(Vec2 min, Vec2 max);

  /// A rectangle on a canvas lies on the screen itself. Any other is seen through `camera`, and only that one needs it.
  Vec2 ScreenToLocal(Vec2 point, const Camera* camera) const;
  bool IsOnCanvas() const;

  Vec2 anchorMin{0.5F, 0.5F};
  Vec2 anchorMax{0.5F, 0.5F};
  Vec2 pivot{0.5F, 0.5F};
  /// From the point that lies among the anchors as the pivot lies among the corners, to the pivot.
  Vec2 anchoredPosition;
  /// How much larger the rectangle is than the one that its anchors span.
  Vec2 sizeDelta{100, 100};

 protected:
  void Read(const ComponentFields& fields) override;

 private:
  /// What the anchors span, in the parent's space.
  Rect AnchorRect() const;
};

}  // namespace engine
