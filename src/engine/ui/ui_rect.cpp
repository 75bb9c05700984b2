#include "engine/ui/ui_rect.h"

#include "engine/scene/component_fields.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect UiRect::LocalRect() const {
  const Vec2 size = AnchorRect().Size() + sizeDelta;
  return {-size * pivot, size - size * pivot};
}

Pose UiRect::LocalPose() const {
  Pose pose = Transform::LocalPose();
  const Vec2 position = AnchorRect().At(pivot) + anchoredPosition;
  pose.position = {position.x, position.y, pose.position.z};
  return pose;
}

void UiRect::SetLocalPosition(Vec3 position) {
  Transform::SetLocalPosition(position);
  anchoredPosition = position.XY() - AnchorRect().At(pivot);
}

void UiRect::SetOffsets(Vec2 min, Vec2 max) {
  sizeDelta = max - min;
  anchoredPosition = min + sizeDelta * pivot;
}

Vec2 UiRect::ScreenToLocal(Vec2 point, const Camera* camera) const {
  const Vec3 inWorld = camera && !IsOnCanvas() ? camera->ScreenToWorld(point) : Vec3{point.x, point.y, 0};
  return WorldPose().ToInner(inWorld).XY();
}

bool UiRect::IsOnCanvas() const { return Object().GetComponentInParents<Canvas>() != nullptr; }

void UiRect::Read(const ComponentFields& fields) {
  Transform::Read(fields);
  fields.Read("anchorMin", anchorMin);
  fields.Read("anchorMax", anchorMax);
  fields.Read("pivot", pivot);
  fields.Read("anchoredPosition", anchoredPosition);
  fields.Read("sizeDelta", sizeDelta);
  if (fields.Has("offsetMin") || fields.Has("offsetMax")) {
    Vec2 min, max;
    fields.Read("offsetMin", min);
    fields.Read("offsetMax", max);
    SetOffsets(min, max);
  }
}

Rect UiRect::AnchorRect() const {
  const UiRect* parent = Object().Parent() ? Object().Parent()->GetComponent<UiRect>() : nullptr;
  const Rect parentRect = parent ? parent->LocalRect() : Rect();
  return {parentRect.At(anchorMin), parentRect.At(anchorMax)};
}

}  // namespace engine
