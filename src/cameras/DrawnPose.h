// Where a followed object is drawn this frame: a car's rigid body is drawn between
// its last two physics poses, so a camera that follows the transform itself would
// shake against the smoothly drawn car.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace tv::cameras {

struct DrawnPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 forward() const { return rotation * Vector3::forward(); }
  Vector3 right() const { return rotation * Vector3::right(); }
  float yaw() const { return rotation.eulerAngles().y; }
};

inline DrawnPose DrawnPoseOf(const SceneObject& o) {
  if (const RigidBody* rb = o.GetComponent<RigidBody>()) return {rb->drawnPosition(), rb->drawnRotation()};
  return {o.transform().position(), o.transform().rotation()};
}

}  // namespace tv::cameras
