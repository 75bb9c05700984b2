#pragma once

#include "ui/adaptation/screen_adaptor.h"

namespace ui {

/// The screen adaptor for landscape scenes; it always keeps its design area. It needs "mask1" and "mask2" under the
/// main camera, and "UIAdaptiveMask" with "maskTop", "maskBottom", "maskLeft" and "maskRight" under its panel.
class UIAutoAdaptor : public ScreenAdaptor {
 public:
  /// Half the design width, in world units.
  float maxWidth = 11.3F;
  /// The camera's size on screens that are not narrow.
  float minHeight = 5;
  /// Half the design height, in world units.
  float defaultHeight = 5.4F;
  /// A screen is "narrow" if its width over its height is at most this.
  float narrowScreenSize = 1.6F;

 protected:
  void Read(const engine::ComponentFields& fields) override;
  void OnCreate() override;
  void OnStart() override;

 private:
  void AdaptiveScene();
  engine::Routine<> AdaptiveUI();

  float _w2H = 1;
  bool _narrowScreen = false;
  SceneBars _sceneBars;
  UiBars _uiBars;
};

}  // namespace ui
