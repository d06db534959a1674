// Keeps a weather effect (rain, snow) just ahead of the player's car, further
// ahead the faster it goes, and thins it out at the lower graphics levels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

class SceneObject;

class WeatherParticleToCar : public Component {
 public:
  static constexpr float kLowRate = 15;          // particles per second at "graphics" 0 and 1
  static constexpr float kLeadPerSpeed = 0.15f;  // m ahead per unit of the drivetrain's currentspeed

  Ref<vehicle::Drivetrain> dt;  // the player car's drivetrain, taken before the first frame

  void Start() override;
  void Update() override;

 private:
  bool FindCar();
  Ref<SceneObject> car_;
  bool warned_ = false;
};

}  // namespace tv
