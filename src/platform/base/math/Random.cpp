/*
 * Expands a 64-bit seed into four state words, then steps that state for the raw numbers behind
 * ranges, points and rotations. All draws share the state, so adding, removing or reordering calls
 * changes the later results for a given seed.
 */
#include "platform/base/math/Random.h"

#include <cmath>

#include "platform/base/math/Mathf.h"

namespace tv {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever, as the step only shifts, rotates and xors.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales by the high half of the product: a draw of 0x80000000 with span 10 gives 5. The 64-bit
  // arithmetic covers even the full int range.
  return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 are reachable.
  const float unit = static_cast<float>(NextU32() >> 8) / 16777215.0f;
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Rejecting points outside the sphere keeps the density even, but the number of draws varies.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Quaternion Random::rotation() {
  return Quaternion::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace tv
