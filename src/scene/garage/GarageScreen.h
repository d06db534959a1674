// The garage screen: the car's place in the list ("k/N"), arrows to browse, the
// price panel, the mark of the selected car, the buy / select / customise buttons
// (buying asks first), and the wheel-set arrows with
// "n/100". Buttons call the garage's operations; the garage shows and hides them.
#pragma once

#include "platform/core/Ref.h"

namespace tv {
class Scene;
class SceneObject;
class carselector;
class Button;
}  // namespace tv

namespace tv::scene {

struct GarageScreen {
  Ref<SceneObject> root;  // the canvas
  Ref<SceneObject> prevCar, nextCar, prevWheel, nextWheel;  // the arrows' objects (buttons)
  Ref<SceneObject> buyConfirm;  // the question before a purchase, built hidden
  Ref<Button> cancelBuy;        // its No
};

// Builds the screen and fills the garage's interface fields (buttons, texts, panels).
GarageScreen BuildGarageScreen(Scene& scene, carselector& garage);

}  // namespace tv::scene
