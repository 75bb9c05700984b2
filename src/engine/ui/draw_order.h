#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

/// The visible objects from back to front: those in the world, then canvas by canvas; a parent before its children.
std::vector<SceneObject*> VisibleObjects();

/// The live components of a type, from back to front.
template <class T>
std::vector<T*> InDrawOrder() {
  std::vector<T*> found;
  for (const SceneObject* object : VisibleObjects()) {
    for (const auto& component : object->Components()) {
      if (auto* match = dynamic_cast<T*>(component.get()); match && match->IsEnabled()) found.push_back(match);
    }
  }
  return found;
}

}  // namespace engine
