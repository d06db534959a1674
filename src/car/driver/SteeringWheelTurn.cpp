#include "car/driver/SteeringWheelTurn.h"

#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace tv {

void SteeringWheelTurn::LateUpdate() {
  if (!lookedForCar_) {
    lookedForCar_ = true;
    car_ = GetComponentInParent<vehicle::CarController>();
  }
  const float steer = car_ ? car_->steerInput : 0.0f;
  // Steering right turns the wheel clockwise as the driver sees it (about its local y).
  transform().localEulerAngles({0, steer * steeringLock, 0});
}

}  // namespace tv
