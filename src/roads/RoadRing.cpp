#include "roads/RoadRing.h"

#include <algorithm>

namespace tv::RoadRing {

Size Odd(int n) {
  if (n < 1) n = 1;
  int m = n / 2;
  // An even count has n / m exactly 2 in floating point; with n == 1, m is 0 and there
  // is nothing to halve.
  if (m > 0 && static_cast<float>(n) / static_cast<float>(m) == 2.0f) {
    n += 1;
    m = n / 2;
  }
  return {n, m};
}

float WeatherVolume(float speed) { return std::clamp(0.5f - 0.001f * speed, 0.0f, 0.5f); }

}  // namespace tv::RoadRing
