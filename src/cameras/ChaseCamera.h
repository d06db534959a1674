// A camera that trails a target from behind and above, catching up smoothly so
// bumps and quick turns do not shake the view. It follows the target's heading on
// the ground plane only (a rolling or pitching car does not tilt the horizon).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tv {

class ChaseCamera : public Component {
 public:
  Ref<SceneObject> target;       // what is followed; without one the camera stays put
  float distance = 6.5f;        // m behind the target, > 0, default 6.5
  float height = 2.4f;          // m above the target's origin, default 2.4
  float lookHeight = 1.0f;      // m above the target's origin the camera aims at, default 1
  float followSharpness = 5;    // 1/s, how fast the position closes the gap, > 0, default 5
  float turnSharpness = 8;      // 1/s, how fast the aim follows, > 0, default 8

  void Start() override;
  void LateUpdate() override;
  // Jumps to the resting place behind the target (at start and after a teleport).
  void Snap();

 private:
  Vector3 Wanted() const;
  Quaternion AimFrom(Vector3 from) const;
};

}  // namespace tv
