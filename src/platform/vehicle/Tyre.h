// Tyre forces from slip. Slip ratio and slip angle are each scaled by the slip at
// which their force peaks; the length of that combined slip vector picks the friction
// from one curve (rise to the peak, fall to sliding friction) and the force points
// along the slip vector, so braking or driving hard leaves less grip for cornering.
#pragma once

namespace tv::vehicle {

struct TyreSettings {
  float peakFriction = 1.0f;       // µ at the peak of the curve, 0.1..2
  float slidingFriction = 0.75f;   // µ when fully sliding, as a share of the peak, 0.3..1
  float peakSlipRatio = 0.1f;      // slip ratio at the peak, 0.02..0.4
  float peakSlipAngle = 7.0f;      // degrees of slip angle at the peak, 1..25
  float rollingResistance = 0.010f;  // rolling resistance coefficient, 0..0.05
};

struct TyreForce {
  float longitudinal = 0;  // N along the wheel's heading, + drives forward
  float lateral = 0;       // N along the wheel's right, + pushes right
};

// Friction as a share of the peak at combined normalised slip `rho` (1 at the peak).
float FrictionCurve(const TyreSettings& t, float rho);

// Force for a slip ratio ((ωr − v) / |v|, + when the wheel spins faster than the road),
// a slip angle in degrees (+ when the patch slides to the right) and a normal load in N.
TyreForce CombinedTyreForce(const TyreSettings& t, float slipRatio, float slipAngleDeg, float load);

}  // namespace tv::vehicle
