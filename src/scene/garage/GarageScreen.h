// The garage screen: the car's place in the list ("k/N"), arrows to browse, the
// price panel, the buy / select / customise buttons, and the wheel-set arrows with
// "n/100". Buttons call the garage's operations; the garage shows and hides them.
#pragma once

#include "platform/core/Ref.h"

namespace tv {
class Scene;
class SceneObject;
class carselector;
}  // namespace tv

namespace tv::scene {

struct GarageScreen {
  Ref<SceneObject> root;  // the canvas
  Ref<SceneObject> prevCar, nextCar, prevWheel, nextWheel;  // the arrows' objects (buttons)
};

// Builds the screen and fills the garage's interface fields (buttons, texts, panels).
GarageScreen BuildGarageScreen(Scene& scene, carselector& garage);

}  // namespace tv::scene
