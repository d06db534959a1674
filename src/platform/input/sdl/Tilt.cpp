/*
 * Eases a tilt value toward a key or stick target at a limited rate, then turns it into a gravity
 * vector.
 */
#include "platform/input/sdl/Tilt.h"

#include <algorithm>
#include <cmath>

namespace tv {

float StepTilt(float current, bool left, bool right, float stickX, float dt, const TiltSettings& s) {
  float target = 0;
  // Holding both keys cancels them out, and the stick decides as if neither were held.
  if (left != right)
    target = right ? s.keyTilt : -s.keyTilt;
  else
    target = std::clamp(stickX, -1.0f, 1.0f) * s.stickTilt;
  const float step = s.rate * std::max(0.0f, dt);
  // Landing exactly on the target avoids overshoot: at rate 3 and dt 0.1, 0.5 goes straight to
  // 0.6.
  if (std::fabs(target - current) <= step) return target;
  return current + (target > current ? step : -step);
}

Vector3 TiltAcceleration(float tiltX) {
  const float x = std::clamp(tiltX, -1.0f, 1.0f);
  // The y part keeps the vector at length 1: a tilt of 0.6 gives (0.6, -0.8, 0).
  return {x, -std::sqrt(std::max(0.0f, 1.0f - x * x)), 0};
}

}  // namespace tv
