// The root of a custom wheel set ("CustomWheels/CustomWheel" + n): the set's tyre
// size and its four wheel visuals, which the garage moves onto a car.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class CustomWheels : public Component {
 public:
  float radius = 0.35f;   // m, tyre radius of the visuals at scale 1
  float width = 0.285f;   // m, tyre width of the visuals at scale 1
  Ref<SceneObject> frontLeftVisual, frontRightVisual, rearLeftVisual, rearRightVisual;

  Ref<SceneObject> visual(int wheel) const;  // 0 FL, 1 FR, 2 RL, 3 RR
};

}  // namespace tv
