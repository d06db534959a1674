// Keeps a weather effect (rain, snow) just ahead of the player's car, further
// ahead the faster it goes, and thins it out at the lower graphics levels.
#pragma once

#include "environment/CarSpeedSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class WeatherParticleToCar : public Component {
 public:
  static constexpr float kLowRate = 15;       // particles per second at "graphics" 0 and 1
  static constexpr float kLeadPerSpeed = 0.15f;  // s: metres ahead per m/s of speed

  Ref<SceneObject> car;       // the player's car; found by its "Player" tag when empty
  Ref<CarSpeedSource> dt;     // the car's drivetrain speed, taken before the first frame

  void Start() override;
  void Update() override;

 private:
  bool FindCar();
  bool warned_ = false;
};

}  // namespace tv
