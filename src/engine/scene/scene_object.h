#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

/// A named node of the scene that carries components. The scene owns it. A plain pointer or reference to an object or
/// a component is good until the end of the frame; keep a Ref for longer. Main thread only.
class SceneObject : public Tracked {
 public:
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

  /// The oldest object that has the path's first name and the rest of the path below it, such as "Canvas/UINode".
  /// Inactive objects are found; those being destroyed are not.
  static SceneObject* Find(std::string_view path);
  /// Follows a path of child names. The empty path is this object.
  SceneObject* FindChild(std::string_view path);

  /// Hands a text to the receiver named `method` on the object named `objectName`, at the start of the next frame.
  /// A message that nobody receives is logged. Any thread may call this.
  static void SendMessage(std::string objectName, std::string method, Text text);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  SceneObject* Parent() const { return _parent; }
  const std::vector<SceneObject*>& Children() const { return _children; }
  /// Keeps the object where it is in the world.
  void SetParent(SceneObject* parent);
  Transform& GetTransform() const { return *_transform; }

  bool IsActive() const { return _isActive; }
  void SetActive(bool active) { _isActive = active; }
  /// Active all the way up, and not being destroyed.
  bool IsVisible() const;

  /// Destroys the object and all below it at the end of the frame. Until then they get no callback but OnDestroy.
  void Destroy() { _isDestroyed = true; }
  bool IsBeingDestroyed() const { return _isDestroyed || (_parent && _parent->IsBeingDestroyed()); }
  /// Lets an object without a parent survive the loading of other scenes.
  void KeepAcrossScenes() { _isKept = true; }

  /// The component's OnCreate has run when this returns.
  template <class T>
  T& AddComponent() {
    Component& component = Attach(std::make_unique<T>());
    component.Create();
    return static_cast<T&>(component);
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }

  /// Looks on this object and then on each of its ancestors.
  template <class T>
  T* GetComponentInParents() const {
    T* component = GetComponent<T>();
    return component || !_parent ? component : _parent->GetComponentInParents<T>();
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class ObjectBuilder;
  friend class World;

  explicit SceneObject(std::string name) : _name(std::move(name)) {}

  Component& Attach(std::unique_ptr<Component> component);
  void Link(SceneObject* parent);
  void Deliver(const std::string& method, const Text& text);

  std::string _name;
  SceneObject* _parent = nullptr;
  std::vector<SceneObject*> _children;
  /// The transform in use comes first.
  std::vector<std::unique_ptr<Component>> _components;
  Transform* _transform = nullptr;
  bool _isActive = true;
  bool _isKept = false;
  bool _isDestroyed = false;
};

}  // namespace engine
