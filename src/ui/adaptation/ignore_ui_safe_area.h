#pragma once

#include "engine/ui/ui_rect.h"

namespace ui {

/// Keeps an element that is anchored to an edge of "Canvas/UINode" on the screen's real edge, although that root is
/// inset. It shifts the element once, before its first frame, by the insets as they are then.
class IgnoreUISafeArea : public engine::Component {
 protected:
  void OnCreate() override { FindRoot(); }
  void OnStart() override;

 private:
  static void FindRoot();

  static inline engine::Ref<engine::UiRect> _uiNode;
};

}  // namespace ui
