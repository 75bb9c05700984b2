#include "engine/scene/world.h"

#include <algorithm>
#include <iterator>

#include "engine/core/immortal.h"

namespace engine {

World& World::Current() { return Immortal<World>(); }

std::vector<SceneObject*> World::SceneRoots() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : _objects) {
    if (!object->_parent && !object->_isKept) roots.push_back(object.get());
  }
  return roots;
}

// All loops over components go by index, since any callback may add more.

void World::RunFrame() {
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& component = *_components[i];
    if (component._isStarted || !component.IsLive()) continue;
    component._isStarted = true;
    component.Guard([&] { component.OnStart(); });
  }
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->StepRoutines();
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& component = *_components[i];
    if (component._isStarted && component.IsLive()) component.Guard([&] { component.OnFrame(); });
  }
}

void World::RemoveDestroyed() {
  const auto isDestroyed = [](const auto& object) { return object->_isDestroyed; };
  if (std::ranges::none_of(_objects, isDestroyed)) return;
  while (NotifyDestroyed()) continue;

  std::erase_if(_components, [](const Component* component) { return component->Object()._isDestroyed; });
  for (const auto& object : _objects) std::erase_if(object->_children, isDestroyed);
  const auto tail = std::ranges::stable_partition(_objects, std::not_fn(isDestroyed));
  // Destructors may create objects, so they run only when the lists are in order again.
  const std::vector destroyed(std::make_move_iterator(tail.begin()), std::make_move_iterator(tail.end()));
  _objects.erase(tail.begin(), tail.end());
}

/// True if it called anybody, who may have destroyed more.
bool World::NotifyDestroyed() {
  bool hasCalled = false;
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& component = *_components[i];
    if (!component.Object().IsBeingDestroyed()) continue;
    component.Object().Destroy();
    if (!std::exchange(component._isCreated, false)) continue;
    component.Halt();
    component.Guard([&] { component.OnDestroy(); });
    hasCalled = true;
  }
  return hasCalled;
}

}  // namespace engine
