// The car's wheels as the rest of the game sees them: a front and a rear axle, each
// with a left and a right wheel. The vehicle writes the wheels' state every physics
// step; the garage swaps their models and sets the axles' suspension-travel offsets.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {
class SceneObject;
}

namespace tv::vehicle {

struct Wheel {
  float slipAngle = 0;          // degrees, + when the tyre slides to the right
  float slipRatio = 0;          // (ωr − v) / |v|
  float suspensionTravel = 0.2f;  // m of travel in use (the axle's travel plus its offset)
  float compression = 0;        // m, 0 at full droop
  float radius = 0.33f;         // m, tyre radius
  float width = 0.22f;          // m, tyre width
  float angularVelocity = 0;    // rad/s, + rolling forward
  float skid = 0;               // 0..1, how hard the tyre slides
  bool grounded = false;        // touching the road
  Ref<SceneObject> model;           // the wheel's visual (the garage swaps it)
  Ref<SceneObject> modelTransform;  // the object the vehicle moves with the wheel (usually `model`)
};

struct Axle {
  Wheel leftWheel, rightWheel;
  float suspensionTravelOffset = 0;  // m added to this axle's travel, −0.1..0.1; default 0
};

class Axles : public Component {
 public:
  Axle frontAxle, rearAxle;
  // Raise to re-apply each axle's parameters (its travel offset) to its wheels now;
  // cleared once done.
  bool updateAxleParams = false;

  // Wheel 0..3 as FL, FR, RL, RR.
  Wheel& wheel(int i);
  const Wheel& wheel(int i) const;
  // Applies the offsets to the wheels' travel given the axles' base travel (m).
  void ApplyAxleParams(float frontTravel, float rearTravel);
};

}  // namespace tv::vehicle
