// Keeps coordinates small on the endless road: once the player's car is more than
// 1010 units from z 0, the world root that carries this (the common ancestor of the
// road ring, the car's parent and the traffic's parent) is moved back by the car's z.
// Only in the traffic mode; only z.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "run/GameMode.h"

namespace tv {

class ObjectsToZero : public Component {
 public:
  static constexpr float kLimit = 1010;  // world units; beyond ±this (strictly) the world recentres

  Ref<SceneObject> carSelector;  // the object with the garage component (not read here)
  Ref<SceneObject> selectedCar;  // the player's car; taken from the run before the first frame
  Vector3 carGlobalPosition;     // the car's world position, written every frame

  void Start() override;
  void Update() override;
};

// Whether a car at world z `z` in game mode `mode` asks for a recentring.
constexpr bool NeedsRecentre(float z, GameMode mode) {
  return mode == GameMode::Traffic && (z > ObjectsToZero::kLimit || z < -ObjectsToZero::kLimit);
}

}  // namespace tv
