// Moves an object back along z in steps as the car gets `distanceToChange` away from
// a start point (forward when the car is behind it). `positionZ` is an absolute z that
// only accumulates. On an object that carries the car, each step brings the car back
// to the start point: the world steps back under whatever stands outside it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tv {

class RoadPositionChange : public Component {
 public:
  bool changePosition = false;   // a request to move now
  Ref<SceneObject> car;          // the player's car; taken from the run before the first frame
  Ref<SceneObject> startPoint;   // where the car's distance is measured from
  Ref<SceneObject> targetObject; // what is moved
  float curentDistance = 0;      // world units, last measured
  float distanceToChange = 0;    // world units that trigger a move
  float positionZ = 0;           // accumulated world z of the target; starts at 0

  void Start() override;
  void Update() override;
};

}  // namespace tv
