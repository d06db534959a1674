// Turns the car's steering wheel with the car's steering. It sits on the wheel itself,
// so the wheel turns in every view whether or not the hands or the figure that hold
// it are shown; the hands follow the grips, which turn with it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

namespace vehicle {
class CarController;
}

class SteeringWheelTurn : public Component {
 public:
  void LateUpdate() override;

  float steeringLock = 135;  // degrees the wheel turns at full steering lock

 private:
  Ref<vehicle::CarController> car_;
  bool lookedForCar_ = false;
};

}  // namespace tv
