/*
 * Shapes the driver's steering in two independent steps: SmoothSteer limits how fast the input may
 * move, and AssistedSteerLimit gives the share of full lock allowed at a speed.
 */
#include "platform/vehicle/Steering.h"

#include <algorithm>
#include <cmath>

namespace tv::vehicle {

float SmoothSteer(float current, float target, float dt, float steerTime, float releaseTime) {
  target = std::clamp(target, -1.0f, 1.0f);
  if (!(dt > 0)) return current;
  const bool away = target * current >= 0 && std::fabs(target) > std::fabs(current);
  const float time = away ? steerTime : releaseTime;
  if (time <= 0) return target;
  const float maxDelta = dt / time;
  float next = current;
  if (target * current < 0) {
    // Crossing the centre: back to 0 at the release rate, then out at the steer rate.
    const float toZero = std::fabs(current);
    if (toZero >= maxDelta) return current - std::copysign(maxDelta, current);
    const float left = (maxDelta - toZero) * time;  // seconds left in this step
    next = 0;
    const float outDelta = steerTime > 0 ? left / steerTime : 1.0f;
    return std::copysign(std::min(std::fabs(target), outDelta), target) + next;
  }
  const float d = target - current;
  next = std::fabs(d) <= maxDelta ? target : current + std::copysign(maxDelta, d);
  return next;
}

float AssistedSteerLimit(const SteeringSettings& s, float speed, float wheelbase, float friction,
                         float peakSlipAngleDeg) {
  speed = std::fabs(speed);
  if (speed < 1) return 1;
  // With wheelbase 2.6, friction 1 and 20 m/s this gives about 3.6 degrees; adding 1.2 × 7 makes
  // 12, about 0.35 of a 34 degree lock.
  const float geometric = std::atan(wheelbase * friction * 9.81f / (speed * speed)) * 57.29578f;
  const float wanted = geometric + s.assistedSlipMargin * peakSlipAngleDeg;
  return std::clamp(wanted / std::max(1.0f, s.maxSteerAngle), std::clamp(s.minAssistedShare, 0.0f, 1.0f), 1.0f);
}

}  // namespace tv::vehicle
