// The customise screen behind the garage's "Customise" button: one tab each for the
// body paint, the custom wheels' colour and shine, the window tint, the headlight
// colour, the driver (figure and skin palette) and the ride height (front and rear
// suspension), and a way back. While it is open the main menu and the garage's own
// buttons step aside and the garage view moves over to the right, beside the panel.
#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {
class Scene;
class SceneObject;
class Button;
}  // namespace tv

namespace tv::scene {

struct Garage;

struct CustomiseScreen {
  Ref<SceneObject> root;   // its canvas
  Ref<SceneObject> panel;  // the garage's colour panel
  Ref<Button> back;
  Ref<SceneObject> paint, wheels, windows, lights, driver, ride;  // the tabs' pages
};

// `menu` steps aside while the screen is open.
CustomiseScreen BuildCustomiseScreen(Scene& scene, const Garage& garage, const Ref<SceneObject>& menu);

}  // namespace tv::scene
