#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"

namespace ui {

/// What the two screen adaptors share. Both fit the main camera, the canvas and their own panel to the screen once,
/// before the first frame; a later resize is not followed. If something that an adaptor needs is not in the scene,
/// that is logged by name and the adaptor stays idle.
class ScreenAdaptor : public engine::Component {
 protected:
  static constexpr float kCanvasUnitsPerWorldUnit = 200;
  /// The seconds between setting the scaler and measuring the panel's parent.
  static constexpr double kSettleTime = 0.1;
  /// As CanvasScaler::matchWidthOrHeight.
  static constexpr float kMatchWidth = 0, kMatchHeight = 1;

  /// The bars in front of the camera.
  struct SceneBars {
    /// Lays them along the sides of the view (axis 0) or its top and bottom (axis 1): the first with its inner edge at
    /// `edge`, the second opposite.
    void Place(int axis, float edge) const;

    engine::Ref<engine::Transform> mask1, mask2;
  };

  /// The bars around the panel.
  struct UiBars {
    /// Moves them outwards.
    void Place(engine::Vec2 shift) const;

    engine::Ref<engine::UiRect> maskTop, maskBottom, maskLeft, maskRight;
  };

  // These throw, naming what is missing.
  static engine::SceneObject& RequireChild(engine::SceneObject& parent, const std::string& path);
  engine::Camera& RequireCamera() const;
  SceneBars FindSceneBars(const std::string& pathPrefix) const;
  UiBars FindUiBars(const std::string& holderName) const;
  void FindPanelAndScaler();

  void StretchPanel() const;
  void SetScaler(engine::Vec2 referenceResolution, float match) const;
  void InsetPanel(engine::Vec2 inset) const { _panel->SetOffsets(inset, -inset); }
  /// The inset on both sides of an axis that leaves the given share of the parent to the panel.
  float InsetFor(int axis, float share) const { return (1 - share) * _parent->LocalRect().Size()[axis] / 2; }

  void OnCreate() override { _mainCamera = engine::Camera::Main(); }
  void OnError(const std::exception&) final { SetEnabled(false); }

 private:
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<engine::UiRect> _panel, _parent;
  engine::Ref<engine::CanvasScaler> _scaler;
};

}  // namespace ui
