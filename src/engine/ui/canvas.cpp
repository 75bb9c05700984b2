#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/component_fields.h"
#include "engine/ui/screen.h"

namespace engine {

float Canvas::ScaleFactor() const {
  const auto* scaler = Object().GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : 1;
}

Rect Canvas::LocalRect() const {
  const Vec2 half = Screen::Current().size / ScaleFactor() / 2;
  return {-half, half};
}

Pose Canvas::LocalPose() const {
  const Vec2 centre = Screen::Current().size / 2;
  const float scale = ScaleFactor();
  const Pose onScreen{{centre.x, centre.y, 0}, {}, {scale, scale, scale}};
  return Object().Parent() ? Object().Parent()->GetTransform().WorldPose().ToInner(onScreen) : onScreen;
}

void Canvas::Read(const ComponentFields& fields) { fields.Read("order", order); }

float CanvasScaler::ScaleFactor() const {
  const Vec2 screen = Screen::Current().size;
  return std::pow(screen.x / referenceResolution.x, 1 - matchWidthOrHeight) *
         std::pow(screen.y / referenceResolution.y, matchWidthOrHeight);
}

void CanvasScaler::Read(const ComponentFields& fields) {
  fields.Read("referenceResolution", referenceResolution);
  fields.Read("matchWidthOrHeight", matchWidthOrHeight);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) fields.Reject("referenceResolution", "above 0");
}

}  // namespace engine
