#include "engine/ui/camera.h"

#include "engine/scene/component_fields.h"
#include "engine/scene/world.h"
#include "engine/ui/screen.h"

namespace engine {

Camera* Camera::Main() { return World::Current().FindLive<Camera>(); }

Vec2 Camera::WorldToScreen(Vec3 point) const {
  return Screen::Current().size / 2 + Object().GetTransform().WorldPose().ToInner(point).XY() * PixelsPerUnit();
}

Vec3 Camera::ScreenToWorld(Vec2 point) const {
  const Vec2 inView = (point - Screen::Current().size / 2) / PixelsPerUnit();
  return Object().GetTransform().WorldPose().ToOuter(Vec3{inView.x, inView.y, 0});
}

void Camera::Read(const ComponentFields& fields) {
  fields.Read("orthographicSize", orthographicSize);
  fields.Read("background", background);
  if (orthographicSize <= 0) fields.Reject("orthographicSize", "above 0");
}

float Camera::PixelsPerUnit() const { return Screen::Current().size.y / 2 / orthographicSize; }

}  // namespace engine
