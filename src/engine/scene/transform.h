#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine {

/// Where an object stands within its parent. Every object has one; adding another takes its place.
/// Fields: "position", "rotation", "scale".
class Transform : public Component {
 public:
  virtual Pose LocalPose() const { return _pose; }
  virtual void SetLocalPosition(Vec3 position) { _pose.position = position; }
  void SetLocalScale(Vec3 scale) { _pose.scale = scale; }

  Pose WorldPose() const;
  void SetWorldPose(const Pose& pose);

 protected:
  void Read(const ComponentFields& fields) override;

 private:
  Pose ParentPose() const;

  Pose _pose;
};

}  // namespace engine
