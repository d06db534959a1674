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

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

class resetCar : public Component {
 public:
  Ref<SceneObject> target;  // the object to reset (scene); the run's car when unset
  void Update() override;
};

}  // namespace tv
