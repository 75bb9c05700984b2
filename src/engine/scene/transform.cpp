/*
 * Converts between an object's pose within its parent and its pose in the world, climbing parent
 * by parent up to the top, where the default pose ends the recursion.
 */
#include "engine/scene/transform.h"

#include "engine/scene/component_fields.h"

namespace engine {

Pose Transform::WorldPose() const { return ParentPose().ToOuter(LocalPose()); }

void Transform::SetWorldPose(const Pose& pose) {
  _pose = ParentPose().ToInner(pose);
  // Looks redundant, but the setter is virtual: a derived transform learns of the new position
  // through it.
  SetLocalPosition(_pose.position);
}

void Transform::Read(const ComponentFields& fields) {
  fields.Read("position", _pose.position);
  fields.Read("rotation", _pose.rotation);
  fields.Read("scale", _pose.scale);
}

Pose Transform::ParentPose() const {
  const SceneObject* parent = Object().Parent();
  return parent ? parent->GetTransform().WorldPose() : Pose();
}

}  // namespace engine
