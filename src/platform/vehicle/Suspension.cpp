/*
 * Sums spring, damper and, past the travel, bump stop into one force along the suspension axis.
 */
#include "platform/vehicle/Suspension.h"

#include <algorithm>

namespace tv::vehicle {

float SuspensionForce(const SuspensionSettings& s, float compression, float compressionSpeed) {
  if (compression <= 0) return 0;
  float f = s.spring * compression + s.damper * compressionSpeed;
  if (compression > s.travel) f += s.bumpStop * (compression - s.travel);
  // Fast rebound can outweigh the spring.
  return std::max(0.0f, f);
}

}  // namespace tv::vehicle
