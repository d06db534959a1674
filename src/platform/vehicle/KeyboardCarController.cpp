/*
 * Turns held keys into full-on or full-off driver inputs and remembers shift presses until they
 * are used. Update collects the presses frame by frame, and GetInput reads the held keys and uses
 * up the collected shift.
 */
#include "platform/vehicle/KeyboardCarController.h"

#include "platform/input/Input.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv::vehicle {

void KeyboardCarController::Update() {
  // Key presses last one frame; keep them for the next physics step.
  const Input& in = input();
  if (in.GetKeyDown(KeyCode::LeftShift) || in.GetKeyDown(KeyCode::E)) pendingShift_ += 1;
  if (in.GetKeyDown(KeyCode::LeftControl) || in.GetKeyDown(KeyCode::Q)) pendingShift_ -= 1;
}

void KeyboardCarController::GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput,
                                     float& clutchInput, bool& startEngine, int& targetGear) {
  const Input& in = input();
  throttleInput = in.GetKey(KeyCode::UpArrow) || in.GetKey(KeyCode::W) ? 1.0f : 0.0f;
  brakeInput = in.GetKey(KeyCode::DownArrow) || in.GetKey(KeyCode::S) ? 1.0f : 0.0f;
  steer = (in.GetKey(KeyCode::RightArrow) || in.GetKey(KeyCode::D) ? 1.0f : 0.0f) -
          (in.GetKey(KeyCode::LeftArrow) || in.GetKey(KeyCode::A) ? 1.0f : 0.0f);
  handbrakeInput = in.GetKey(KeyCode::Space) ? 1.0f : 0.0f;
  clutchInput = 0;
  startEngine = false;
  const Drivetrain* d = drivetrain();
  // Only the sign counts: three up presses since the last call still ask for one gear, so gear 2
  // becomes 3, and one up with one down cancel out.
  targetGear = d ? d->gear + (pendingShift_ > 0 ? 1 : pendingShift_ < 0 ? -1 : 0) : -1;
  pendingShift_ = 0;
}

}  // namespace tv::vehicle
