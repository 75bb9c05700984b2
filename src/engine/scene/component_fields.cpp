/*
 * Resolves the references in a component's fields, which are written as text, to objects and
 * assets. A missing reference gives null, and the Read templates then leave the component's value
 * as it was; a name that leads nowhere is rejected.
 */
#include "engine/scene/component_fields.h"

#include <fmt/format.h>

#include "engine/content/bundle.h"
#include "engine/content/resources.h"
#include "engine/core/type_name.h"

namespace engine {

std::optional<ComponentFields> ComponentFields::Record(const std::string& key) const {
  auto record = Fields::Record(key);
  if (!record) return std::nullopt;
  // The nested record gets the same source and lookup, so references inside it resolve as they do
  // outside.
  return ComponentFields(std::move(*record), _source, _find);
}

SceneObject* ComponentFields::ReadObject(const std::string& key) const {
  Text path;
  Read(key, path);
  if (!path) return nullptr;
  // "/Canvas/UINode" is looked up in the world as "Canvas/UINode"; without the slash, the path
  // goes to the lookup among the objects being built.
  SceneObject* object = path->starts_with('/') ? SceneObject::Find(path->substr(1)) : _find(*path);
  if (!object) Reject(key, fmt::format("the path of an object, which \"{}\" is not", *path));
  return object;
}

std::shared_ptr<Asset> ComponentFields::ReadAsset(const std::string& key, AssetType type) const {
  Text name;
  Read(key, name);
  if (!name) return nullptr;
  // Bundles come first, so a bundle's asset wins over a built-in resource of the same name.
  auto asset = Bundle::FindAsset(*name, type, _source.SourceBundle().get());
  if (!asset) asset = Resources::Load(*name, type);
  if (!asset) Reject(key, fmt::format("the name of a loaded {}, which \"{}\" is not", type.Name(), *name));
  return asset;
}

void ComponentFields::RejectComponent(const std::string& key, const std::type_info& type) const {
  Reject(key, "the path of an object with a " + ShortTypeName(type));
}

}  // namespace engine
