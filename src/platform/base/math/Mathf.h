// Scalar helpers in the engine's conventions: angles in degrees, Lerp clamps t to 0..1,
// Round rounds halves to the even neighbour.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tv::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0 when a == b (no division by zero), otherwise where v lies between a and b, clamped.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline float Abs(float v) { return std::fabs(v); }

// t wrapped into 0..length.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// t bounced between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, -180..180.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// Interpolates along the shorter way round (350 → 10 passes through 0).
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Rounds to the nearest integer, halves to the even neighbour (0.5 → 0, 1.5 → 2, -0.5 → -0).
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

// Critically damped spring toward target; currentVelocity carries state between calls.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float maxSpeed, float deltaTime);
inline float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float deltaTime) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

// 2D gradient noise, smooth, in 0..1 (0.5 at integer lattice points).
float PerlinNoise(float x, float y);

}  // namespace tv::Mathf
