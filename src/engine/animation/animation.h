#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

/// Moves a character between named states. Whoever shows the character listens for the states it enters.
class AnimationController : public Component {
 public:
  /// Enters the state from its beginning, also when it is the present one.
  void CrossFade(const std::string& state, float transitionSeconds) { stateEntered.Raise(state, transitionSeconds); }

  Event<const std::string& /*state*/, float /*transitionSeconds*/> stateEntered;
};

/// Plays named animations on numbered tracks. Whoever shows the skeleton listens for the animations it is given.
class Skeleton : public Component {
 public:
  void SetAnimation(int track, const std::string& name, bool loop) { animationSet.Raise(track, name, loop); }

  Event<int /*track*/, const std::string& /*name*/, bool /*loop*/> animationSet;
};

class WorldSkeleton : public Skeleton {};
class UiSkeleton : public Skeleton {};

}  // namespace engine
