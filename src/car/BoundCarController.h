// Driving from the keys and the gamepad, through the bindings of the controls screen:
// throttle, brake, steering left and right, the handbrake and the shifts. A key gives
// the full amount; a trigger or the stick gives its travel.
#pragma once

#include "platform/vehicle/CarController.h"

namespace tv {

class BoundCarController : public vehicle::CarController {
 public:
  void GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput, float& clutchInput,
                bool& startEngine, int& targetGear) override;
  void Update() override;

 private:
  int pendingShift_ = 0;  // shift pressed since the last physics step: +1, −1 or 0
};

}  // namespace tv
