// The parts of a player car that other components look up, set in its template: the
// driver's-view camera, the hands, the driver figure's place, the dashboard and the
// car's lowest point (which the garage sets on its stage floor). It seats the chosen
// driver figure in the car.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class PlayerCarReferences : public Component {
 public:
  void Awake() override;

  // (Re)creates this car's driver figure from the "CharacterDriver" template: the old
  // one goes; a car whose hands object has no hands component gets no driver.
  void CreateCharacter();

  Ref<SceneObject> gameCarCamera;           // the driver's-view camera
  Ref<SceneObject> hands;                   // the driver's-view hands
  Ref<SceneObject> character;               // the driver figure made for this car (runtime)
  Ref<SceneObject> characterSpawnPosition;  // where the figure goes; may be empty
  Ref<SceneObject> dashboard;               // the car's dashboard
  Ref<SceneObject> bottomPoint;             // the car's lowest point, in the car's space

  static inline Ref<PlayerCarReferences> obj;  // the references of the most recently created car
};

}  // namespace tv
