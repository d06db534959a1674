/*
 * Answers the base class's questions about a control by finding its action in a fixed table and
 * reading that action's binding.
 */
#include "car/BoundCarController.h"

#include "platform/prefs/SettingsStore.h"
#include "run/ControlBindings.h"

namespace tv {

namespace {
// By the controller's controls, in their order.
constexpr Action kActions[] = {Action::Throttle,   Action::Brake,     Action::SteerLeft, Action::SteerRight,
                               Action::Handbrake, Action::ShiftUp, Action::ShiftDown};
}  // namespace

// The control's numeric value is the table index, unchecked, so a new control needs its entry at
// the same place.
float BoundCarController::Amount(Control control) const {
  return ActionValue(prefs(), input(), kActions[static_cast<int>(control)]);
}

bool BoundCarController::Pressed(Control control) const {
  return ActionDown(prefs(), input(), kActions[static_cast<int>(control)]);
}

}  // namespace tv
