#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine {

/// An orthographic view of the world, centred on its object. Fields: "orthographicSize", "background".
class Camera : public Component {
 public:
  /// The oldest live camera, if there is one.
  static Camera* Main();

  Vec2 WorldToScreen(Vec3 point) const;
  Vec3 ScreenToWorld(Vec2 point) const;

  /// Half the height of the view, in world units.
  float orthographicSize = 5;
  Color background{0, 0, 0, 1};

 protected:
  void Read(const ComponentFields& fields) override;

 private:
  float PixelsPerUnit() const;
};

}  // namespace engine
