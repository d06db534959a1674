// The garage's shared values: the car it created (the one that is driven) and its
// parts. The garage behaviour itself (browsing, buying, looks) fills them in.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector.h"

namespace tv {

class SceneObject;
class Transform;

class carselector : public Component {
 public:
  void Awake() override;

  Ref<SceneObject> CarsParent;       // parent under which the run start places the car for driving
  Ref<SceneObject> garage;           // the garage stage
  Ref<SceneObject> selectedGameCar;  // the car instance on show (runtime)
  Ref<SceneObject> gameCarCamera, hands, character, dashboard;  // parts of the car on show
  int selectedCar = 0;  // id of the selected car (mirror of "selectedcar")
  int currentCar = 0;   // sort position of the car on show
  int carStatus = 0;    // 0 not owned, 1 owned
  int points = 0;       // coin balance as last read
  Vector3 initialPosition;  // world position of the car on show right after it was created

  static inline Ref<carselector> obj;
};

}  // namespace tv
