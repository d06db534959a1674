// A car's own chase-camera distance and height: while it is enabled (during a run),
// the run's chase camera uses them; disabling it puts the camera's values back.
// It sits on a child of the player's car and applies only while that car is the
// run's car, to the chase camera following it (the garage keeps it disabled while
// the car is on show).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class CarCameraScript;

class CarBackCameraCorrector : public Component {
 public:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  float height = 1.8f;    // m, the chase camera's height for this car
  float distance = 5;     // m, the chase camera's distance for this car
  float originalHeight = 0, originalDistance = 0;  // the camera's values before the override

 private:
  bool TryApply();
  Ref<CarCameraScript> applied_;  // the camera overridden, until put back
  float originalInitialHeight_ = 0;
  bool searched_ = false;  // looked for the run's chase camera since enabled
};

}  // namespace tv
