#pragma once

#include "engine/content/asset.h"
#include "engine/core/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A component's fields in a template or a scene: those of any record, and references.
class ComponentFields : public Fields {
 public:
  /// `find` resolves a path among the objects that are being built from `source`.
  ComponentFields(Fields fields, const Asset& source, std::function<SceneObject*(std::string_view)> find)
      : Fields(std::move(fields)), _source(source), _find(std::move(find)) {}

  using Fields::Read;

  /// An object, or a component of it, by its path: from the template's root ("" is the root itself) or from the top of
  /// the scene. A path that begins with a slash leads to an object that is already in the world.
  template <class T>
  void Read(const std::string& key, Ref<T>& value) const {
    SceneObject* object = ReadObject(key);
    if (!object) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      value = object;
    } else {
      value = object->GetComponent<T>();
      if (!value) RejectComponent(key, typeid(T));
    }
  }

  /// An asset by its path or name: from the template's own bundle, another loaded one, or the built-in resources.
  template <std::derived_from<Asset> T>
  void Read(const std::string& key, std::shared_ptr<T>& value) const {
    if (auto asset = ReadAsset(key, AssetType::Of<T>())) value = std::static_pointer_cast<T>(std::move(asset));
  }

  std::optional<ComponentFields> Record(const std::string& key) const;

 private:
  SceneObject* ReadObject(const std::string& key) const;
  std::shared_ptr<Asset> ReadAsset(const std::string& key, AssetType type) const;
  [[noreturn]] void RejectComponent(const std::string& key, const std::type_info& type) const;

  const Asset& _source;
  std::function<SceneObject*(std::string_view)> _find;
};

}  // namespace engine
