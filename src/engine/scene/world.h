#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

/// Owns the objects of all open scenes and takes their components through the frame, oldest first.
class World {
 public:
  static World& Current();

  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }

  /// The oldest live component of a type.
  template <class T>
  T* FindLive() const {
    for (Component* component : _components) {
      if (auto* match = dynamic_cast<T*>(component); match && match->IsLive()) return match;
    }
    return nullptr;
  }

  /// The objects without a parent that the loading of a single scene replaces.
  std::vector<SceneObject*> SceneRoots() const;

 private:
  friend class FrameLoop;
  friend class SceneObject;

  SceneObject& Adopt(std::unique_ptr<SceneObject> object) { return *_objects.emplace_back(std::move(object)); }
  void Enlist(Component& component) { _components.push_back(&component); }

  void RunFrame();
  void RemoveDestroyed();
  bool NotifyDestroyed();

  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<Component*> _components;
};

}  // namespace engine
