// The player's car controller: turns the touch controls (or the device's tilt) into the
// vehicle's inputs through the input hook. The vehicle then smooths the steering,
// limits it at speed and applies the driving aids.
#pragma once

#include "platform/vehicle/CarController.h"

namespace tv {

// Tilt steering from the device's sideways acceleration a (g): sign(a)·|a|·(1.05|a| + 0.95),
// not clamped (|a| of about 0.62 already gives full lock).
float TiltSteer(float a);

class MobileCarController : public vehicle::CarController {
 public:
  bool touchControl = true;          // steer from the buttons (else from tilt)
  bool touchThrottleControl = true;  // pedals are buttons (else sliders)
  bool nitro = false;                // the nitro button is held: full throttle
  bool throttlengui = false;         // throttle button held
  bool brakengui = false;            // brake button held
  bool handbrakengui = false;        // handbrake button held
  bool gearupgui = false;            // a shift up was requested and not yet taken
  bool geardowngui = false;          // a shift down was requested and not yet taken
  float steer = 0;                   // steering buttons: −1, 0 or +1

  void GetInput(float& throttleInput, float& brakeInput, float& steerOut, float& handbrakeInput, float& clutchInput,
                bool& startEngine, int& targetGear) override;
};

}  // namespace tv
