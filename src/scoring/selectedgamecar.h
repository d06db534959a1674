// The run controller of the player's car: the run's points and the way every
// other subsystem reaches the player's car (`selectedgamecar::obj->selectedCar`).
// Scoring behaviour builds on these fields.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector.h"

namespace tv {

class SceneObject;

class selectedgamecar : public Component {
 public:
  void Awake() override;

  Ref<SceneObject> carSelector;        // the object that carries the garage
  Ref<SceneObject> selectedCar;        // the player's car, taken from the garage when enabled
  Ref<SceneObject> selectedCarCamera;  // the garage's game camera
  float distance = 0;        // the run's points; read and cleared by the coin conversion
  float distanceGlobal = 0;  // the run's points as shown; never cleared during the run
  float currentSpeed = 0;    // the drivetrain's currentspeed this frame
  int mode = 0;              // stored "gameMode", read before the first frame

  static inline Ref<selectedgamecar> obj;
};

}  // namespace tv
