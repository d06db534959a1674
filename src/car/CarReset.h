// Putting the car back: a trigger under the road that lifts a car that fell through,
// and a keyboard reset to the origin.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Transform;

class CarResetUnderRoad : public Component {
 public:
  // The player's car: the run controller's before the first frame, else the object
  // tagged "Player". Only that car's colliders set the trigger off: a loose part or a
  // traffic car falling through must not move the player.
  Ref<SceneObject> car;
  float yPosition = 1;    // m, height to put the car back at (scene)
  // m: a car that fell beside the road is put back this far from its centre line at
  // most, so it lands on the road rather than in the air beside it; 0 keeps its x.
  float roadHalfWidth = 0;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

class resetCar : public Component {
 public:
  Ref<SceneObject> target;  // the object to reset (scene); the run's car when unset
  void Update() override;
};

}  // namespace tv
