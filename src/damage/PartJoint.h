// One hinge a loose part may hang on: where it turns and how far.
#pragma once

#include "platform/base/Math.h"

namespace tv {

struct PartJoint {
  Vector3 hingeAnchor;                 // m, the part's local space
  Vector3 hingeAxis{1, 0, 0};          // the part's local space
  bool useLimits = false;
  float minLimit = 0, maxLimit = 0;    // degrees, -180..180
  float bounciness = 0;                // 0..1
  bool useSpring = false;
  float springTargetPosition = 0;      // degrees
  float springForce = 0;               // N·m per radian, >= 0
  float springDamper = 0;              // N·m per rad/s, >= 0
};

}  // namespace tv
