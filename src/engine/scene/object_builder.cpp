/*
 * Turns templates and scenes into objects in three passes: Create makes the objects and attaches
 * their components, ReadFields fills in the fields, and BringToLife runs each OnCreate. The order
 * lets a field refer to any object of the same source, and lets OnCreate find the fields set.
 * Until BringToLife, the builder's destructor destroys what was made, which also cleans up after
 * an exception.
 */
#include "engine/scene/object_builder.h"

#include <map>

#include "engine/core/immortal.h"
#include "engine/scene/component_fields.h"

namespace engine {
namespace {

struct ComponentTypes : std::map<std::string, ObjectBuilder::Factory> {};

std::unique_ptr<Component> MakeComponent(const Fields& fields) {
  const std::string type = fields.Require("type");
  const auto& types = Immortal<ComponentTypes>();
  if (!types.contains(type)) throw FormatError(fields.Origin(), "unknown component type " + type);
  return types.at(type)();
}

}  // namespace

SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Placement& placement) {
  ObjectBuilder builder;
  SceneObject& root = builder.Build(objectTemplate, placement.parent);
  if (placement.keepWorldPose || placement.position || placement.rotation) {
    Transform& transform = root.GetTransform();
    // With a parent that is merely shifted to x = 10 and a template at x = 5, keepWorldPose puts
    // the instance at 5 in the world; otherwise it stands at 15. A position or rotation in the
    // placement then replaces that part alone.
    Pose pose = placement.keepWorldPose ? transform.LocalPose() : transform.WorldPose();
    pose.position = placement.position.value_or(pose.position);
    pose.rotation = placement.rotation.value_or(pose.rotation);
    transform.SetWorldPose(pose);
  }
  // Comes after the placement, so OnCreate already sees the final pose.
  builder.BringToLife();
  return root;
}

// Registering a name again replaces its earlier factory.
void ObjectBuilder::Register(const std::string& type, Factory create) { Immortal<ComponentTypes>()[type] = create; }

ObjectBuilder::~ObjectBuilder() {
  for (SceneObject* object : _objects) object->Destroy();
}

SceneObject& ObjectBuilder::Build(const ObjectTemplate& source, SceneObject* parent) {
  SceneObject& root = Create(source.Root(), parent);
  ReadFields(source, [&root](std::string_view path) { return root.FindChild(path); });
  return root;
}

void ObjectBuilder::Build(const SceneAsset& source) {
  // A stand-in parent gives the paths of the scene a top to start from.
  SceneObject& top = SceneObject::Create(source.Name());
  _objects.push_back(&top);
  for (const ObjectDescription& description : source.Objects()) Create(description, &top);
  ReadFields(source, [&top](std::string_view path) { return top.FindChild(path); });
  // Works on a copy, as Link removes each root from the children being walked. The roots keep
  // their local poses, which are now their world poses.
  for (SceneObject* root : std::vector(top.Children())) root->Link(nullptr);
  top.Destroy();
}

void ObjectBuilder::BringToLife() {
  // From here on the destructor has nothing to destroy, so the objects outlive the builder.
  _objects.clear();
  for (const auto& [component, fields] : std::exchange(_components, {})) component->Create();
}

SceneObject& ObjectBuilder::Create(const ObjectDescription& description, SceneObject* parent) {
  SceneObject& object = SceneObject::Create(description.name, parent);
  // Noted before the components are made, since an unknown component type throws and the object
  // must then be destroyed with the rest.
  _objects.push_back(&object);
  object.SetActive(description.active);
  for (const Fields& fields : description.components) {
    _components.emplace_back(&object.Attach(MakeComponent(fields)), fields);
  }
  for (const ObjectDescription& child : description.children) Create(child, &object);
  return object;
}

void ObjectBuilder::ReadFields(const Asset& source, const std::function<SceneObject*(std::string_view)>& find) {
  for (const auto& [component, fields] : _components) {
    fields.Read("enabled", component->_isEnabled);
    component->Read(ComponentFields(fields, source, find));
  }
}

}  // namespace engine
