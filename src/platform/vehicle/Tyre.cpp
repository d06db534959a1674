/*
 * Turns wheel slip and load into a force in the road plane, with FrictionCurve supplying the
 * magnitude and CombinedTyreForce the direction.
 */
#include "platform/vehicle/Tyre.h"

#include <algorithm>
#include <cmath>

namespace tv::vehicle {

float FrictionCurve(const TyreSettings& t, float rho) {
  rho = std::fabs(rho);
  if (rho <= 1) return rho * (2 - rho);  // smooth rise, flat at the peak
  const float slide = std::clamp(t.slidingFriction, 0.0f, 1.0f);
  // Meets the rising branch at 1 when rho is 1; with a sliding share of 0.75, rho 2 gives about
  // 0.83.
  return slide + (1 - slide) * std::exp(-1.2f * (rho - 1));
}

TyreForce CombinedTyreForce(const TyreSettings& t, float slipRatio, float slipAngleDeg, float load) {
  TyreForce f;
  if (!(load > 0)) return f;
  const float sx = slipRatio / std::max(t.peakSlipRatio, 1e-3f);
  const float a = std::clamp(slipAngleDeg, -89.0f, 89.0f) * 0.01745329252f;
  const float sy = std::tan(a) / std::tan(std::max(t.peakSlipAngle, 0.1f) * 0.01745329252f);
  const float rho = std::sqrt(sx * sx + sy * sy);
  // Without slip there is no direction, and the divisions below would be by zero.
  if (rho < 1e-9f) return f;
  const float force = t.peakFriction * load * FrictionCurve(t, rho);
  f.longitudinal = force * sx / rho;
  f.lateral = -force * sy / rho;  // the road pushes against the slide
  return f;
}

}  // namespace tv::vehicle
