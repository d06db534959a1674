// Driving from the keys and the gamepad, through the bindings of the controls screen:
// throttle, brake, steering left and right, the handbrake and the shifts. A key gives
// the full amount; a trigger or the stick gives its travel.
#pragma once

#include "platform/vehicle/KeyboardCarController.h"

namespace tv {

class BoundCarController : public vehicle::KeyboardCarController {
 protected:
  float Amount(Control control) const override;
  bool Pressed(Control control) const override;
};

}  // namespace tv
