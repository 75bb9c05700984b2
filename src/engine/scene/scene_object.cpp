/*
 * Keeps the tree of scene objects: it creates them in the current world, links them to parents,
 * finds them by path and attaches their components. Lookup alternates between FindAmong, which
 * matches one name, and FindChild, which follows the rest of the path. Messages are posted to the
 * main thread and look for their object only when they are delivered.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

template <class Objects>
SceneObject* FindAmong(const Objects& objects, std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  // "Canvas/UINode" splits into "Canvas" and "UINode". The last name leaves an empty rest, for
  // which FindChild returns the object itself.
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (const auto& object : objects) {
    if (object->Name() != name || object->IsBeingDestroyed()) continue;
    // If the rest is not found below this object, the search goes on with the next one of the same
    // name.
    if (SceneObject* found = object->FindChild(rest)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  SceneObject& object = World::Current().Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
  object.Link(parent);
  object.Attach(std::make_unique<Transform>());
  return object;
}

SceneObject* SceneObject::Find(std::string_view path) { return FindAmong(World::Current().Objects(), path); }

SceneObject* SceneObject::FindChild(std::string_view path) { return path.empty() ? this : FindAmong(_children, path); }

void SceneObject::SendMessage(std::string objectName, std::string method, Text text) {
  MainThread::Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
    if (SceneObject* object = Find(objectName)) return object->Deliver(method, text);
    Log::Error(fmt::format("There is no object \"{}\" for the message {}", objectName, method));
  });
}

void SceneObject::SetParent(SceneObject* parent) {
  if (parent == _parent) return;
  // The walk starts at the new parent itself, so an object cannot become its own parent either. A
  // cycle would make the recursions up the tree endless.
  for (const SceneObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
    if (ancestor == this) throw std::invalid_argument(fmt::format("\"{}\" cannot be its own ancestor", _name));
  }
  // Read before the link changes, because the world pose is worked out through the current parent.
  const Pose pose = _transform->WorldPose();
  Link(parent);
  _transform->SetWorldPose(pose);
}

bool SceneObject::IsVisible() const { return _isActive && !_isDestroyed && (!_parent || _parent->IsVisible()); }

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *_components.emplace_back(std::move(component));
  attached._object = this;
  if (auto* transform = dynamic_cast<Transform*>(&attached)) {
    _transform = transform;
    // Adding transform T2 to [T1, A] gives [T2, A, T1], so GetComponent finds the one in use
    // first. The old one stays attached, and the reference stays good because only the pointers
    // are swapped.
    std::swap(_components.front(), _components.back());
  }
  World::Current().Enlist(attached);
  return attached;
}

// Changes the tree alone: the local pose stays, so the object may move in the world, and cycles
// are not checked for. SetParent takes care of both.
void SceneObject::Link(SceneObject* parent) {
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
}

void SceneObject::Deliver(const std::string& method, const Text& text) {
  // By index: a receiver may add components.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& component = *_components[i];
    // Stays true if OnMessage throws, so a receiver that fails still counts as having taken the
    // message and no other component gets it.
    bool isReceived = true;
    component.Guard([&] { isReceived = component.OnMessage(method, text); });
    if (isReceived) return;
  }
  Log::Error(fmt::format("\"{}\" has no receiver for the message {}", _name, method));
}

}  // namespace engine
