#include "engine/ui/draw_order.h"

#include <map>
#include <optional>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

/// By canvas order; the world, which has none, comes first.
using Layers = std::map<std::optional<int>, std::vector<SceneObject*>>;

void Collect(SceneObject& object, std::optional<int> layer, Layers& layers) {
  if (!object.IsVisible()) return;
  if (const auto* canvas = object.GetComponent<Canvas>()) layer = canvas->order;
  layers[layer].push_back(&object);
  for (SceneObject* child : object.Children()) Collect(*child, layer, layers);
}

}  // namespace

std::vector<SceneObject*> VisibleObjects() {
  Layers layers;
  for (const auto& object : World::Current().Objects()) {
    if (!object->Parent()) Collect(*object, std::nullopt, layers);
  }
  std::vector<SceneObject*> objects;
  for (const auto& [order, layer] : layers) objects.insert(objects.end(), layer.begin(), layer.end());
  return objects;
}

}  // namespace engine
