/*
 * Finds the touch controller on the run controller's selected car, searching anew on each call so
 * that a car selected later is picked up.
 */
#include "car/controls/ControlTarget.h"

#include "car/MobileCarController.h"
#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "run/RunLinks.h"

namespace tv {

MobileCarController* CarControllerOf(const Ref<PlayerRun>& rc) {
  if (!rc) return nullptr;
  return rc->selectedCar ? rc->selectedCar->GetComponentInChildren<MobileCarController>(true) : nullptr;
}

MobileCarController* CarControllerFor(const Component& control, const Ref<PlayerRun>& rc, bool& warned) {
  if (MobileCarController* c = CarControllerOf(rc)) return c;
  // The caller keeps the flag, so repeated presses log once per control.
  if (!warned) {
    warned = true;
    Log::Warning(rc ? "driving control: the run controller has no car with a touch controller yet"
                    : "driving control: selectedGameCar is not set",
                 control.gameObject().name());
  }
  return nullptr;
}

}  // namespace tv
