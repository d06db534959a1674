/*
 * Turns key state into driver input. Amount reads held keys as 0 or 1, while Update collects shift
 * presses in pendingShift_ and GetInput spends them as one gear request. Both key tests look up
 * their pair through KeysOf.
 */
#include "platform/vehicle/KeyboardCarController.h"

#include <utility>

#include "platform/input/Input.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv::vehicle {

namespace {
std::pair<KeyCode, KeyCode> KeysOf(int control) {
  // Indexed by Control's value without a bounds check, so the rows must keep the enum's order.
  static constexpr std::pair<KeyCode, KeyCode> kKeys[] = {
      {KeyCode::UpArrow, KeyCode::W},        {KeyCode::DownArrow, KeyCode::S},  {KeyCode::LeftArrow, KeyCode::A},
      {KeyCode::RightArrow, KeyCode::D},     {KeyCode::Space, KeyCode::None},   {KeyCode::LeftShift, KeyCode::E},
      {KeyCode::LeftControl, KeyCode::Q},
  };
  return kKeys[control];
}
}  // namespace

float KeyboardCarController::Amount(Control control) const {
  const auto [a, b] = KeysOf(static_cast<int>(control));
  return input().GetKey(a) || input().GetKey(b) ? 1.0f : 0.0f;
}

bool KeyboardCarController::Pressed(Control control) const {
  const auto [a, b] = KeysOf(static_cast<int>(control));
  return input().GetKeyDown(a) || input().GetKeyDown(b);
}

void KeyboardCarController::Update() {
  // Presses last one frame; keep them for the next physics step.
  if (Pressed(Control::ShiftUp)) pendingShift_ += 1;
  if (Pressed(Control::ShiftDown)) pendingShift_ -= 1;
}

void KeyboardCarController::GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput,
                                     float& clutchInput, bool& startEngine, int& targetGear) {
  throttleInput = Amount(Control::Throttle);
  brakeInput = Amount(Control::Brake);
  steer = Amount(Control::SteerRight) - Amount(Control::SteerLeft);
  handbrakeInput = Amount(Control::Handbrake);
  clutchInput = 0;
  startEngine = false;
  const Drivetrain* d = drivetrain();
  // Only the sign counts: in gear 2, two up presses request 3, and one up with one down requests
  // 2. Without a drivetrain the request is -1.
  targetGear = d ? d->gear + (pendingShift_ > 0 ? 1 : pendingShift_ < 0 ? -1 : 0) : -1;
  // Left set, it would request another shift on the next call.
  pendingShift_ = 0;
}

}  // namespace tv::vehicle
