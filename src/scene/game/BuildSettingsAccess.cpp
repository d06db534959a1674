#include "scene/game/BuildSettingsAccess.h"

#include "flow/settings/SettingsNavigator.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "scene/menus/ControlsScreen.h"

namespace tv::scene {

SettingsScreen BuildSettingsAccess(Scene& scene, const Menus& menus) {
  SettingsScreen settings = BuildSettingsScreen(scene, menus.main.trafficTracks.root);
  const auto open = [root = settings.root] { SetActiveIfAlive(root, true); };
  if (menus.main.root)
    MenuButton(scene, *menus.main.root, "Settings", {0.5f, 0.9f, 0.7f, 0.98f}, "settings").onClick.AddListener(open);
  if (menus.pause.root)
    MenuButton(scene, *menus.pause.root, "Settings", {0.74f, 0.84f, 0.97f, 0.94f}, "settings").onClick.AddListener(open);

  // The controls screen, over the settings and over the pause menu.
  const ControlsScreen controls = BuildControlsScreen(scene, *settings.overlay);
  const auto openControls = [root = controls.root] { SetActiveIfAlive(root, true); };
  Button& fromSettings =
      MenuButton(scene, *settings.root, "SettingsControls", {0.56f, 0.9f, 0.76f, 0.98f}, "settings_controls");
  fromSettings.onClick.AddListener(openControls);
  settings.navigator->order.emplace_back(fromSettings);
  if (menus.pause.root)
    MenuButton(scene, *menus.pause.root, "PauseControls", {0.74f, 0.72f, 0.97f, 0.82f}, "settings_controls")
        .onClick.AddListener(openControls);
  return settings;
}

}  // namespace tv::scene
