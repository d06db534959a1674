/*
 * Maps the flat wheel index 0..3 onto the two axles and turns base travel plus each axle's offset
 * into per-wheel travel.
 */
#include "platform/vehicle/Axles.h"

#include <algorithm>

namespace tv::vehicle {

Wheel& Axles::wheel(int i) {
  Axle& a = i < 2 ? frontAxle : rearAxle;
  return i % 2 == 0 ? a.leftWheel : a.rightWheel;
}

const Wheel& Axles::wheel(int i) const { return const_cast<Axles*>(this)->wheel(i); }

void Axles::ApplyAxleParams(float frontTravel, float rearTravel) {
  for (int i = 0; i < 4; ++i) {
    const Axle& a = i < 2 ? frontAxle : rearAxle;
    // The floor keeps travel positive: 0.05 m with a −0.1 m offset gives 0.02.
    wheel(i).suspensionTravel = std::max(0.02f, (i < 2 ? frontTravel : rearTravel) + a.suspensionTravelOffset);
  }
  updateAxleParams = false;
}

}  // namespace tv::vehicle
