/*
 * Looks up the root rect that all these elements share, then takes the root's offsets back out of
 * the element's position on each axis where both anchors sit on the same edge.
 */
#include "ui/adaptation/ignore_ui_safe_area.h"

#include "engine/scene/scene_object.h"

namespace ui {

using namespace engine;

void IgnoreUISafeArea::OnStart() {
  FindRoot();
  auto* rect = Object().GetComponent<UiRect>();
  if (!rect || !_uiNode)
    throw std::runtime_error("IgnoreUISafeArea needs a UiRect of its own and one on Canvas/UINode");
  for (const int axis : {0, 1}) {
    const auto isAnchoredAt = [&](float edge) {
      return rect->anchorMin[axis] == edge && rect->anchorMax[axis] == edge;
    };
    // With a left offset of 80, an element at 10 moves to -70. Stretched or centred axes match
    // neither edge and stay.
    if (isAnchoredAt(0)) rect->anchoredPosition[axis] -= _uiNode->OffsetMin()[axis];
    if (isAnchoredAt(1)) rect->anchoredPosition[axis] -= _uiNode->OffsetMax()[axis];
  }
}

void IgnoreUISafeArea::FindRoot() {
  if (_uiNode && !_uiNode->Object().IsBeingDestroyed()) return;
  const SceneObject* root = SceneObject::Find("Canvas/UINode");
  _uiNode = root ? root->GetComponent<UiRect>() : nullptr;
}

}  // namespace ui
