#pragma once

#include <vector>

#include "engine/content/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/ui_rect.h"

namespace ui {

/// Shows a short-lived effect wherever the player touches or clicks, and keeps the spent instances for reuse. Without
/// an effect template it logs that when it is created and stays disabled; without a container it logs that at the
/// first tap and disables itself.
class UIScreenTapVFX : public engine::Component {
 public:
  /// In seconds.
  float VFXLifeTime = 1;
  /// The most instances that are kept; there is no limit on the active ones.
  int VFXCapacity = 20;
  std::shared_ptr<engine::ObjectTemplate> VFXGO;
  /// Needed only if the container is not on a canvas.
  engine::Ref<engine::Camera> VFXRenderCamera;
  engine::Ref<engine::UiRect> VFXParentContainer;

 protected:
  void Read(const engine::ComponentFields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnError(const std::exception&) override { SetEnabled(false); }

 private:
  struct VFXInfo {
    engine::Ref<engine::SceneObject> VFXGo;
    double EndTime;
  };

  void Expire();
  void Spawn(engine::Vec2 screenPoint);
  engine::SceneObject& TakeInstance();
  void ReturnToPool(engine::SceneObject& instance);
  engine::UiRect& Container() const;

  /// Oldest first.
  std::vector<VFXInfo> _activeVFXList;
  std::vector<engine::Ref<engine::SceneObject>> _vfxGoPool;
};

}  // namespace ui
