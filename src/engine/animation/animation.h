#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {

/// Holds which named state a character is in. Whoever shows the character listens for changes.
class AnimationController : public Component {
 public:
  /// Enters the state from its beginning, also when it is the present one.
  void CrossFade(const std::string& state, float transitionSeconds) {
    _state = state;
    stateEntered.Raise(state, transitionSeconds);
  }
  const std::string& State() const { return _state; }

  Event<const std::string& /*state*/, float /*transitionSeconds*/> stateEntered;

 private:
  std::string _state;
};

/// Holds which animation a skeleton plays on each of its tracks. Whoever shows the skeleton listens for changes.
class Skeleton : public Component {
 public:
  void SetAnimation(int track, const std::string& name, bool loop) {
    _tracks[track] = name;
    animationSet.Raise(track, name, loop);
  }
  /// Empty for a track that has played nothing.
  std::string Animation(int track) const { return _tracks.contains(track) ? _tracks.at(track) : ""; }

  Event<int /*track*/, const std::string& /*name*/, bool /*loop*/> animationSet;

 private:
  std::map<int, std::string> _tracks;
};

class WorldSkeleton : public Skeleton {};
class UiSkeleton : public Skeleton {};

}  // namespace engine
