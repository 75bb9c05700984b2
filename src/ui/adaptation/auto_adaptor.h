#pragma once

#include "ui/adaptation/screen_adaptor.h"

namespace ui {

enum class AdaptorType {
  None = 0,        ///< Only insets the panel by the safe area.
  KeepDesign = 1,  ///< Keeps the design area in view and covers the rest with bars.
};

/// The screen adaptor for either orientation. It needs "SceneMask" with "mask1" and "mask2" under the main camera, and
/// "UIAdaptorMask" with "maskTop", "maskBottom", "maskLeft" and "maskRight" under its panel.
class AutoAdaptor : public ScreenAdaptor {
 public:
  /// The visible design area in canvas units; with the type None, the screen in pixels.
  engine::Vec2 GetScreenSize() const;

  /// Slide the scene bars inwards, and back. Both do nothing on a wide screen and with the type None.
  void UpdateMask(float moveDelta);
  void ResetMask() { UpdateMask(0); }
  /// Moves a bar one frame's way towards a target, and sets the target to zero, which means idle, when it is there.
  static void MoveMask(engine::Transform& mask, engine::Vec3& targetPos);

  AdaptorType adaptorType = AdaptorType::None;
  /// Half the design area, in world units.
  float designWidth = 9.6F;
  float designHeight = 5.4F;
  /// The camera's size on screens that are not wide.
  float defaultHeight = 5;
  /// A screen is "wide" if its long side over its short side is at most this: tablets are, phones are not.
  float wideScreenSize = 1.6F;

 protected:
  void Read(const engine::ComponentFields& fields) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void InsetBySafeArea();
  void AdaptiveScene();
  engine::Routine<> AdaptiveUI(UiBars bars);
  engine::Vec2 ReferenceResolution() const {
    return engine::Vec2{designWidth, designHeight} * kCanvasUnitsPerWorldUnit;
  }
  /// The axis on which the screen is larger than the design.
  int SpareAxis() const { return _wideScreen == _landScape ? 1 : 0; }

  float _w2h = 1;
  bool _wideScreen = false;
  bool _landScape = false;
  SceneBars _bars;
  engine::Vec3 _mask1DefaultPos, _mask1TargetPos, _mask2DefaultPos, _mask2TargetPos;
};

}  // namespace ui
