// One wheel's spring, damper and bump stop along the suspension axis.
#pragma once

namespace tv::vehicle {

struct SuspensionSettings {
  float travel = 0.2f;        // m of travel from full droop to the bump stop, 0.05..0.6
  float spring = 30000;       // N/m, 1000..500000
  float damper = 2600;        // N·s/m in bump and rebound, 0..50000
  float antiRoll = 8000;      // N/m between the axle's two wheels, 0..200000
  float bumpStop = 150000;    // N/m once the travel is used up, 0..2000000
};

// Force along the axis (N, never pulls) for a compression (m, 0 at full droop) and a
// compression speed (m/s, + compressing).
float SuspensionForce(const SuspensionSettings& s, float compression, float compressionSpeed);

}  // namespace tv::vehicle
