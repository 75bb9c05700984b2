#pragma once

#include <optional>

#include "engine/content/object_template.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// Where a new instance goes. By default it has no parent and stands as its template says.
struct Placement {
  SceneObject* parent = nullptr;
  /// Takes the template's pose as one in the world instead of one within the parent.
  bool keepWorldPose = false;
  /// In the world; these replace the template's.
  std::optional<Vec3> position = std::nullopt;
  std::optional<Rotation> rotation = std::nullopt;
};

/// Builds a template's objects and runs their components' OnCreate. Throws a FormatError that names the template if
/// it cannot be built; nothing of it is left then.
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Placement& placement = {});

/// Turns descriptions into objects. They come to life in a second step, when all of them stand; a builder that is
/// dropped before that takes its objects with it.
class ObjectBuilder {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  static void Register(const std::string& type, Factory create);

  ObjectBuilder() = default;
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;
  ~ObjectBuilder();

  SceneObject& Build(const ObjectTemplate& source, SceneObject* parent);
  void Build(const SceneAsset& source);
  void BringToLife();

 private:
  SceneObject& Create(const ObjectDescription& description, SceneObject* parent);
  void ReadFields(const Asset& source, const std::function<SceneObject*(std::string_view)>& find);

  std::vector<SceneObject*> _objects;
  std::vector<std::pair<Component*, Fields>> _components;
};

/// Lets templates and scenes name each T, by its class name. Downloaded code does this from a static initialiser:
///   const bool registered = engine::RegisterComponents<Board, Tile>();
template <class... T>
bool RegisterComponents() {
  (ObjectBuilder::Register(ShortTypeName(typeid(T)), [] { return std::unique_ptr<Component>(new T); }), ...);
  return true;
}

}  // namespace engine
