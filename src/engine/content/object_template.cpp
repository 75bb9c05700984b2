/*
 * Builds descriptions from fields, each object constructing its children recursively, while
 * component records are kept as fields for whoever builds the object.
 */
#include "engine/content/object_template.h"

namespace engine {

ObjectDescription::ObjectDescription(const Fields& fields)
    : name(fields.Require("name")), components(fields.Records("components")) {
  fields.Read("active", active);
  for (const Fields& child : fields.Records("children")) children.emplace_back(child);
}

SceneAsset::SceneAsset(const Fields& fields) {
  if (!fields.Has("objects")) fields.Reject("objects", "given");
  for (const Fields& object : fields.Records("objects")) _objects.emplace_back(object);
}

}  // namespace engine
