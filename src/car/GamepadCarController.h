// Driving from a gamepad's analogue controls: the right trigger is the throttle, the
// left trigger the brake, the left stick steers. The pad's buttons already arrive as
// keys (the d-pad as arrows, X as space, the shoulders as Q and E), which the
// keyboard controller reads; this adds only what keys cannot express.
#pragma once

#include "platform/vehicle/CarController.h"

namespace tv {

class GamepadCarController : public vehicle::CarController {
 public:
  void GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput, float& clutchInput,
                bool& startEngine, int& targetGear) override;
};

}  // namespace tv
