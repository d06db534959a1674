#include "platform/base/math/Mathf.h"

#include <algorithm>
#include <array>

namespace tv::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    currentVelocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

namespace {

// A fixed permutation so the noise field is the same on every run and machine.
constexpr std::array<uint8_t, 256> kPermutation = [] {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  uint32_t state = 0x9E3779B9u;
  for (int i = 255; i > 0; --i) {
    state = state * 1664525u + 1013904223u;
    int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
    uint8_t t = p[i];
    p[i] = p[j];
    p[j] = t;
  }
  return p;
}();

inline int Perm(int i) { return kPermutation[static_cast<size_t>(i & 255)]; }
inline float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The eight gradients as a table: random hashes would mispredict a switch at every
// call, and the dent step calls this once per vertex.
constexpr float kGradX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float kGradY[8] = {1, 1, -1, -1, 0, 0, 1, -1};
inline float Gradient(int hash, float x, float y) { return kGradX[hash & 7] * x + kGradY[hash & 7] * y; }

}  // namespace

float PerlinNoise(float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  const float dx = x - fx, dy = y - fy;
  const float u = Fade(dx), v = Fade(dy);
  const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
  const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
  const float x1 = LerpUnclamped(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u);
  const float x2 = LerpUnclamped(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u);
  // The raw value lies within about ±1; map it into 0..1.
  return Clamp01(LerpUnclamped(x1, x2, v) * 0.5f + 0.5f);
}

}  // namespace tv::Mathf
