/*
 * Turns held flags, slider values or tilt into one set of vehicle inputs per call. The on-screen
 * controls write the flags; GetInput clears only the two shift requests, so holding a shift button
 * moves one gear per press.
 */
#include "car/MobileCarController.h"

#include <cmath>

#include "car/DrivingControls.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

float TiltSteer(float a) {
  const float m = std::fabs(a);
  const float s = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
  // For a = 0.5 this gives 0.5 × (0.525 + 0.95) = 0.7375, and for −0.5 the same negated.
  return s * m * (1.05f * m + 0.95f);
}

void MobileCarController::GetInput(float& throttleInput, float& brakeInput, float& steerOut, float& handbrakeInput,
                                   float& clutchInput, bool& startEngine, int& targetGear) {
  clutchInput = 0;
  startEngine = false;
  steerOut = touchControl ? steer : TiltSteer(input().acceleration().x);
  if (touchThrottleControl) {
    throttleInput = nitro || throttlengui ? 1.0f : 0.0f;
    brakeInput = brakengui ? 1.0f : 0.0f;
  } else {
    throttleInput = nitro ? 1.0f : Throttle::throttleSliderValue;
    brakeInput = Brake::brakeSliderValue;
  }
  handbrakeInput = handbrakengui ? 1.0f : 0.0f;
  const vehicle::Drivetrain* d = drivetrain();
  const int gear = d ? d->gear : 0;
  targetGear = gear;
  // Each request is taken once; both at once cancel.
  if (gearupgui && !geardowngui) targetGear = gear + 1;
  if (geardowngui && !gearupgui) targetGear = gear - 1;
  // Cleared even when the two cancelled out, so neither waits for the next call.
  gearupgui = geardowngui = false;
}

}  // namespace tv
