#include "platform/vehicle/DrivingAids.h"

#include <algorithm>
#include <cmath>

namespace tv::vehicle {

float AbsBrakeShare(const AidSettings& a, float slipRatio, float roadSpeed) {
  if (std::fabs(roadSpeed) < a.absMinSpeed) return 1;
  return slipRatio < -a.absSlip ? 0.0f : 1.0f;
}

float TcsThrottleShare(const AidSettings& a, float maxDrivenSlip) {
  if (maxDrivenSlip <= a.tcsSlip) return 1;
  // A narrow band keeps the slip close to the tyre's peak instead of far past it.
  return std::clamp(1 - (maxDrivenSlip - a.tcsSlip) / std::max(0.5f * a.tcsSlip, 1e-3f), 0.0f, 1.0f);
}

float DesiredYawRate(float steerAngleDeg, float speed, float wheelbase, float friction) {
  if (std::fabs(speed) < 0.5f || wheelbase <= 0) return 0;
  const float r = speed * std::tan(steerAngleDeg * 0.01745329252f) / wheelbase;  // rad/s
  const float cap = 0.85f * friction * 9.81f / std::fabs(speed);
  return std::clamp(r, -cap, cap) * 57.29578f;
}

EspAction StabilityControl(const AidSettings& a, float yawRate, float desiredYawRate, float speed) {
  EspAction out;
  if (std::fabs(speed) < a.espMinSpeed) return out;
  const float error = yawRate - desiredYawRate;  // + turning more to the right than wanted
  const float excess = std::fabs(error) - a.espYawMargin;
  if (excess <= 0) return out;
  const float torque = std::min(a.espMaxBrake, a.espGain * excess);
  // Braking a left wheel turns the car left, a right wheel turns it right. Too much
  // rotation is caught at the outer front wheel, too little at the inner rear wheel.
  const bool oversteer = std::fabs(yawRate) > std::fabs(desiredYawRate) && yawRate * desiredYawRate >= 0;
  if (error > 0) {
    out.brake[oversteer ? 0 : 2] = torque;  // turn left: FL when spinning, RL when pushing
  } else {
    out.brake[oversteer ? 1 : 3] = torque;
  }
  out.throttleShare = std::clamp(1 - excess / 30.0f, 0.3f, 1.0f);
  return out;
}

}  // namespace tv::vehicle
