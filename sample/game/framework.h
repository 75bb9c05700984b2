#pragma once

#include <string>

#include "engine/scene/scene_object.h"

// The first module: what the others build on.

namespace sample_game {

inline constexpr const char* kPackageName = "TZ840";

/// Throws if the scene has no such object.
engine::SceneObject& RequireObject(const std::string& path);

/// Throws if the scene has no such object, or that has no T.
template <class T>
T& Require(const std::string& path) {
  return *engine::Ref<T>(RequireObject(path).GetComponent<T>());
}

}  // namespace sample_game
