// Driver-input shaping: steering smoothing and the speed-dependent steering limit.
#pragma once

namespace tv::vehicle {

struct SteeringSettings {
  float maxSteerAngle = 34;      // degrees of road-wheel angle at full lock, 5..60
  float minAssistedShare = 0.12f; // share of full lock the assistance always leaves, 0..1
  float assistedSlipMargin = 1.2f; // × the tyre's peak slip angle added to the geometric angle, 0..3
};

// Moves `current` towards `target` (both −1..1) in one step of `dt`: a full sweep takes
// `steerTime` when turning away from the centre and `releaseTime` when coming back.
// Times of 0 or less follow the target at once.
float SmoothSteer(float current, float target, float dt, float steerTime, float releaseTime);

// Largest share of full lock (0..1) that still keeps the front tyres near their peak at
// `speed` (m/s): the angle for the tyres' grip-limited turn radius plus their peak slip angle.
float AssistedSteerLimit(const SteeringSettings& s, float speed, float wheelbase, float friction,
                         float peakSlipAngleDeg);

}  // namespace tv::vehicle
