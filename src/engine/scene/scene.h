#pragma once

#include <memory>
#include <string>

#include "engine/content/object_template.h"

namespace engine {

/// Single replaces the open scenes, all but the objects kept across scenes; Additive joins them.
enum class SceneMode { Single, Additive };

/// A scene that is open, or was asked to be.
class Scene {
 public:
  /// Builds the scene's objects at once. If it cannot, the error is logged, the open scenes stay as they are and the
  /// result is not valid.
  static std::shared_ptr<Scene> Load(const SceneAsset& asset, SceneMode mode);

  explicit Scene(std::string name) : _name(std::move(name)) {}

  /// False if it could not be built, and once another scene has replaced it.
  bool IsValid() const;

 private:
  friend class SceneLoad;
  void Open(const SceneAsset& asset, SceneMode mode);

  std::string _name;
  /// How many times the open scenes had been replaced when this one opened; none until then.
  std::optional<int> _era;
  bool _hasFailed = false;
};

/// A scene that opens at the start of a later frame, once that is allowed. Dropping the load abandons it.
class SceneLoad {
 public:
  static std::shared_ptr<SceneLoad> Start(std::shared_ptr<SceneAsset> asset, SceneMode mode);

  const std::shared_ptr<Scene>& GetScene() const { return _scene; }
  bool IsDone() const { return _isDone; }
  /// Stays at 0.9 while only the activation is missing.
  float Progress() const { return _isDone ? 1.0F : 0.9F; }

  bool isActivationAllowed = true;
  /// Of the loads that are due in the same frame, the higher ones open first.
  int priority = 0;

 private:
  friend class FrameLoop;
  static void OpenDueScenes();

  std::shared_ptr<SceneAsset> _asset;
  std::shared_ptr<Scene> _scene;
  SceneMode _mode = SceneMode::Single;
  bool _isDone = false;
};

}  // namespace engine
