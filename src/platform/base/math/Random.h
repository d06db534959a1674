// Seedable pseudo-random numbers (xoshiro128**). One generator per engine keeps a
// headless run repeatable for a given --seed.
#pragma once

#include <cstdint>

#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Vector.h"

namespace tv {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Whole number in [minInclusive, maxExclusive); returns min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive]: both ends can come up.
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value() { return Range(0.0f, 1.0f); }
  Vector3 insideUnitSphere();
  Quaternion rotation();

 private:
  uint32_t s_[4]{};
};

}  // namespace tv
