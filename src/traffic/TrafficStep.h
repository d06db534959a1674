// The formulas of one traffic car's frame, apart from the objects: speeds in world
// units per second, distances in world units, times in seconds.
#pragma once

#include <algorithm>

namespace tv::TrafficStep {

inline constexpr float kLookAhead = 15;     // world units of the look-ahead cast
inline constexpr float kBrakeRate = 50;     // speed lost per second while braking
inline constexpr float kSpeedUpTime = 0.15f;  // s per unit of speed gained
inline constexpr float kCrashSlowTime = 0.03f;  // s per unit of speed lost once crashed
inline constexpr float kLaneChangeDivisor = 10;  // sideways speed = currentspeed / this
inline constexpr float kWheelDegrees = 150;  // degrees of wheel turn per unit travelled

// An obstacle `d` ahead: brake when the speed exceeds d − speed × ((3 − 3d/15) / 15).
constexpr bool ShouldBrake(float currentspeed, float d, float speed) {
  return currentspeed > d - speed * ((3.0f - 3.0f * d / kLookAhead) / kLookAhead);
}
constexpr float Brake(float currentspeed, float dt, float speed) {
  return std::clamp(currentspeed - kBrakeRate * dt, 0.0f, speed);
}
// Up toward `target`; a car above its target is not slowed.
constexpr float SpeedUp(float currentspeed, float dt, float target) {
  return currentspeed < target ? std::clamp(currentspeed + dt / kSpeedUpTime, 0.0f, target) : currentspeed;
}
constexpr float CrashSlow(float currentspeed, float dt, float speed) {
  return std::clamp(currentspeed - dt / kCrashSlowTime, 0.0f, speed);
}
// Nearly stopped: at or below a tenth of the cruising speed.
constexpr bool Hazard(float currentspeed, float speed) { return currentspeed <= 0.1f * speed; }

}  // namespace tv::TrafficStep
