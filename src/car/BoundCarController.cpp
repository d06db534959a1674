#include "car/BoundCarController.h"

#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/ControlBindings.h"

namespace tv {

void BoundCarController::Update() {
  // Presses last one frame; keep them for the next physics step.
  if (ActionDown(prefs(), input(), Action::ShiftUp)) pendingShift_ += 1;
  if (ActionDown(prefs(), input(), Action::ShiftDown)) pendingShift_ -= 1;
}

void BoundCarController::GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput,
                                  float& clutchInput, bool& startEngine, int& targetGear) {
  const SettingsStore& store = prefs();
  const Input& in = input();
  throttleInput = ActionValue(store, in, Action::Throttle);
  brakeInput = ActionValue(store, in, Action::Brake);
  steer = ActionValue(store, in, Action::SteerRight) - ActionValue(store, in, Action::SteerLeft);
  handbrakeInput = ActionValue(store, in, Action::Handbrake);
  clutchInput = 0;
  startEngine = false;
  const vehicle::Drivetrain* d = drivetrain();
  targetGear = d ? d->gear + (pendingShift_ > 0 ? 1 : pendingShift_ < 0 ? -1 : 0) : -1;
  pendingShift_ = 0;
}

}  // namespace tv
