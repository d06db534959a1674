// Where a wheel's visual is drawn between two physics steps. The body of an
// interpolated car is drawn between its last two steps' poses; its wheels, children
// of the body, must be blended the same way or they spin and steer in jumps (a step
// in one frame, none in the next) on a smoothly gliding car.
#pragma once

#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Vector.h"

namespace tv::vehicle {

struct WheelPose {
  Vector3 localCenter;   // wheel centre in body space
  float steerAngle = 0;  // degrees, + right
  float spinAngle = 0;   // degrees of roll
  Quaternion localRotation() const;  // in body space: steer, then roll
};

// The pose `fraction` (0..1) of the way from `before` to `after` of one step. The
// roll goes the way the wheel turned in that step (`spinAdvance` degrees, unwrapped),
// so a wheel turning more than half a turn per step never seems to roll backwards.
WheelPose BlendWheelPose(const WheelPose& before, const WheelPose& after, float spinAdvance, float fraction);

}  // namespace tv::vehicle
