#include "platform/vehicle/Motor.h"

#include <algorithm>

namespace tv::vehicle {

float FullLoadTorque(const MotorSettings& s, float rpm, float torqueLimit, float powerLimitKW) {
  if (rpm <= 0) rpm = 0;
  if (rpm >= s.maxRPM) return 0;
  // Turbo-less engines make about three quarters of their torque at idle, all of it from
  // a third of the range up.
  const float peakFrom = s.idleRPM + (s.maxRPM - s.idleRPM) * 0.3f;
  const float rise = std::clamp((rpm - s.idleRPM) / std::max(1.0f, peakFrom - s.idleRPM), 0.0f, 1.0f);
  float torque = torqueLimit * (0.75f + 0.25f * rise);
  const float w = RpmToRadPerSec(std::max(rpm, 1.0f));
  torque = std::min(torque, powerLimitKW * 1000.0f / w);
  const float fadeFrom = s.maxRPM * 0.98f;
  if (rpm > fadeFrom) torque *= (s.maxRPM - rpm) / (s.maxRPM - fadeFrom);
  return std::max(0.0f, torque);
}

float MotorFriction(const MotorSettings& s, float rpm) {
  return s.frictionTorque + s.frictionPerKRPM * std::max(0.0f, rpm) * 0.001f;
}

float GovernedThrottle(const MotorSettings& s, float rpm, float throttle) {
  // Proportional governor: full help 150 rpm under idle, none 50 rpm above it.
  const float help = std::clamp((s.idleRPM + 50 - rpm) / 200.0f, 0.0f, 1.0f);
  return std::clamp(std::max(throttle, help * 0.5f), 0.0f, 1.0f);
}

float MotorTorque(const MotorSettings& s, float rpm, float throttle, float torqueLimit, float powerLimitKW) {
  const float t = GovernedThrottle(s, rpm, throttle);
  const float drive = rpm < s.maxRPM ? t * FullLoadTorque(s, rpm, torqueLimit, powerLimitKW) : 0.0f;
  // Full-load figures are net of friction; the drag shows as engine braking when the
  // throttle closes. A stopped engine has none to give.
  const float friction = rpm > 1 ? (1 - t) * MotorFriction(s, rpm) : 0.0f;
  return drive - friction;
}

}  // namespace tv::vehicle
