// The controls screen: every driving action in two columns, each with its key's and
// its gamepad button's button, "Reset to defaults" and Close at the top and a line
// for what the last change did. Pressing a binding's button opens a prompt over the
// screen until the next key or button (or Cancel). It draws on `canvas` (the settings'
// overlay), above the settings screen and the pause menu it is opened from.
//
//   ControlsScreen controls = BuildControlsScreen(scene, *settings.overlay);
//   openButton.onClick.AddListener([root = controls.root] { SetActiveIfAlive(root, true); });
#pragma once

#include "platform/core/Ref.h"

namespace tv {
class Scene;
class SceneObject;
class Button;
class ControlsMenu;
}  // namespace tv

namespace tv::scene {

struct ControlsScreen {
  Ref<SceneObject> root;  // built hidden
  Ref<ControlsMenu> menu;
  Ref<Button> restore, close;
};

ControlsScreen BuildControlsScreen(Scene& scene, SceneObject& canvas);

}  // namespace tv::scene
