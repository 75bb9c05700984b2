#include "game/framework.h"

#include "engine/core/clock.h"
#include "engine/scene/object_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace sample_game {
namespace {

using namespace engine;

/// The tap effect: a disc that grows and fades, anew each time it is taken from the pool.
class Ripple : public Component {
  void OnFrame() override {
    if (Clock::FrameCount() != std::exchange(_lastFrame, Clock::FrameCount()) + 1) _age = 0;
    _age += static_cast<float>(Clock::FrameDelta());
    Object().GetComponent<UiRect>()->sizeDelta = Vec2{1, 1} * (0.5F + 3 * _age);
    Object().GetComponent<Graphic>()->color.a = 0.8F - _age;
  }

  std::int64_t _lastFrame = 0;
  float _age = 0;
};

const bool registered = RegisterComponents<Ripple>();

}  // namespace

SceneObject& RequireObject(const std::string& path) {
  SceneObject* object = SceneObject::Find(path);
  if (!object) throw std::runtime_error("The scene has no " + path);
  return *object;
}

}  // namespace sample_game
