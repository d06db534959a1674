/*
 * Reads three analogue axes afresh on each call, clamps them to the vehicle's ranges and leaves
 * the handbrake, clutch and starter at rest.
 */
#include "car/GamepadCarController.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

void GamepadCarController::GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput,
                                    float& clutchInput, bool& startEngine, int& targetGear) {
  const Input& in = input();
  throttleInput = std::clamp(in.GetAxis("Throttle"), 0.0f, 1.0f);
  brakeInput = std::clamp(in.GetAxis("Brake"), 0.0f, 1.0f);
  steer = std::clamp(in.GetAxis("Horizontal"), -1.0f, 1.0f);
  handbrakeInput = 0;
  clutchInput = 0;
  startEngine = false;
  const vehicle::Drivetrain* d = drivetrain();
  // Asking for the current gear means no shift; without a drivetrain the request is 0.
  targetGear = d ? d->gear : 0;  // shifting comes from the shoulder buttons, as keys
}

}  // namespace tv
