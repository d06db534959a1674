/*
 * Blends a wheel's pose between two physics steps and builds its drawn rotation.
 */
#include "platform/vehicle/WheelPose.h"

#include <algorithm>

#include "platform/base/math/Mathf.h"

namespace tv::vehicle {

Quaternion WheelPose::localRotation() const {
  return Quaternion::AngleAxis(steerAngle, Vector3::up()) * Quaternion::AngleAxis(spinAngle, Vector3::right());
}

WheelPose BlendWheelPose(const WheelPose& before, const WheelPose& after, float spinAdvance, float fraction) {
  const float a = std::clamp(fraction, 0.0f, 1.0f);
  // A roll from 350 with an advance of 40 gives 370 halfway, past a full turn without jumping
  // back.
  return {Vector3::Lerp(before.localCenter, after.localCenter, a), Mathf::Lerp(before.steerAngle, after.steerAngle, a),
          before.spinAngle + spinAdvance * a};
}

}  // namespace tv::vehicle
