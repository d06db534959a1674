#include "car/controls/ControlTarget.h"

#include "car/MobileCarController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "scoring/selectedgamecar.h"

namespace tv {

MobileCarController* CarControllerOf(const Ref<selectedgamecar>& rc) {
  if (!rc) return nullptr;
  if (rc->mobilecarcontroller) return rc->mobilecarcontroller.get();
  // Until the run controller has been enabled with its car.
  return rc->selectedCar ? rc->selectedCar->GetComponentInChildren<MobileCarController>(true) : nullptr;
}

MobileCarController* CarControllerFor(const Component& control, const Ref<selectedgamecar>& rc, bool& warned) {
  if (MobileCarController* c = CarControllerOf(rc)) return c;
  if (!warned) {
    warned = true;
    Log::Warning(rc ? "driving control: the run controller has no car with a touch controller yet"
                    : "driving control: selectedGameCar is not set",
                 control.gameObject().name());
  }
  return nullptr;
}

}  // namespace tv
