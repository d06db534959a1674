// Device tilt on a desktop: there is no accelerometer, so holding Q or E (or
// pushing a gamepad stick) leans the virtual device left or right.
#pragma once

#include "platform/base/math/Vector.h"

namespace tv {

struct TiltSettings {
  float keyTilt = 0.6f;    // g of sideways acceleration while Q or E is held, 0..1
  float stickTilt = 0.7f;  // g at a full stick deflection, 0..1
  float rate = 3.0f;       // g per second the tilt moves toward its target, > 0
};

// The tilt after `dt` seconds: moves `current` (g along x) toward what the keys
// and the stick ask for. Keys win over the stick.
float StepTilt(float current, bool left, bool right, float stickX, float dt, const TiltSettings& s = {});
// The acceleration a device tilted by `tiltX` g reads: gravity split between x and -y.
Vector3 TiltAcceleration(float tiltX);

}  // namespace tv
