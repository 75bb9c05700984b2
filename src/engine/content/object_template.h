#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/core/fields.h"

namespace engine {

/// One scene object as a template or a scene describes it. Component types are looked up only when it is built, so
/// a description can be loaded before the code that it names.
struct ObjectDescription {
  explicit ObjectDescription(const Fields& fields);

  std::string name;
  bool active = true;
  std::vector<Fields> components;
  std::vector<ObjectDescription> children;
};

/// An ".object" file: a tree of objects that can be instantiated any number of times.
class ObjectTemplate : public Asset {
 public:
  explicit ObjectTemplate(const Fields& fields) : _root(fields) {}
  const ObjectDescription& Root() const { return _root; }

 private:
  ObjectDescription _root;
};

/// A ".scene" file.
class SceneAsset : public Asset {
 public:
  explicit SceneAsset(const Fields& fields);
  const std::vector<ObjectDescription>& Objects() const { return _objects; }

 private:
  std::vector<ObjectDescription> _objects;
};

}  // namespace engine
