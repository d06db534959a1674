// Anti-lock brakes, traction control and stability control as small rules the
// vehicle applies every wheel sub-step when their flags are on.
#pragma once

#include <array>

namespace tv::vehicle {

struct AidSettings {
  float absSlip = 0.12f;         // slip ratio (braking) above which ABS releases the brake, 0.03..0.5
  float absMinSpeed = 1.0f;      // m/s below which ABS lets the wheels lock, 0..5
  float tcsSlip = 0.08f;         // slip ratio (driving) above which TCS cuts the throttle, 0.03..0.5
  float espYawMargin = 4.0f;     // °/s of yaw-rate error tolerated before ESP brakes, 0..30
  float espGain = 120;           // N·m of brake per °/s of excess yaw-rate error, 0..2000
  float espMaxBrake = 2500;      // N·m, the most ESP puts on one wheel, 0..10000
  float espMinSpeed = 5;         // m/s below which ESP stays out, 0..30
};

// Brake share (0 or 1) ABS leaves the wheel at this slip ratio and road speed (m/s).
float AbsBrakeShare(const AidSettings& a, float slipRatio, float roadSpeed);

// Throttle share (0..1) TCS leaves at the largest driven-wheel slip ratio.
float TcsThrottleShare(const AidSettings& a, float maxDrivenSlip);

// Yaw rate (°/s, + turning right) a neutral car would have at this road-wheel angle
// (degrees, + right) and speed (m/s), capped by what `friction` can hold.
float DesiredYawRate(float steerAngleDeg, float speed, float wheelbase, float friction);

// ESP's extra brake torque per wheel (FL, FR, RL, RR; N·m) and the throttle share it
// leaves, from the measured and the desired yaw rate (°/s, + right).
struct EspAction {
  std::array<float, 4> brake{0, 0, 0, 0};
  float throttleShare = 1;
};
EspAction StabilityControl(const AidSettings& a, float yawRate, float desiredYawRate, float speed);

}  // namespace tv::vehicle
