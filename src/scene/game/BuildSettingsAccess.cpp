/*
 * Builds the settings screen and the controls screen over it, then hangs the buttons that open
 * them on the main menu, the pause menu and the settings screen itself. The click handlers only
 * switch an already built screen on, so the screens have to exist before their buttons are wired.
 */
#include "scene/game/BuildSettingsAccess.h"

#include "flow/settings/SettingsNavigator.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scene/menus/ControlsScreen.h"

namespace tv::scene {

SettingsScreen BuildSettingsAccess(Scene& scene, const Menus& menus) {
  SettingsScreen settings = BuildSettingsScreen(scene, menus.main.trafficTracks.root);
  // Captures the root by value, because the click comes long after this function's locals are
  // gone.
  const auto open = [root = settings.root] { SetActiveIfAlive(root, true); };
  if (menus.main.root)
    MenuButton(scene, *menus.main.root, "Settings", {0.5f, 0.9f, 0.7f, 0.98f}, "settings").onClick.AddListener(open);
  if (menus.pause.root)
    MenuButton(scene, *menus.pause.root, "Settings", {0.74f, 0.84f, 0.97f, 0.94f}, "settings").onClick.AddListener(open);

  // The controls screen, over the settings and over the pause menu.
  const ControlsScreen controls = BuildControlsScreen(scene, *settings.overlay);
  const auto openControls = [root = controls.root] { SetActiveIfAlive(root, true); };
  // A row of its own under the left column's last, where the rows of the screen end.
  Text& controlsLabel =
      MenuLabel(scene, *settings.root, "ControlsLabel", {0.03f, 0.02f, 0.205f, 0.075f}, "settings_controls_row", 20);
  controlsLabel.alignment = TextAnchor::MiddleLeft;
  TextSizeGroup::Join(settings.columnLabels[0], controlsLabel);
  // Shares the label's height band, 0.02 to 0.075, and starts at 0.215, leaving a 0.01 gap after
  // the label's right edge at 0.205.
  Button& fromSettings = MenuButton(scene, *settings.root, "SettingsControls", {0.215f, 0.02f, 0.48f, 0.075f},
                                    "settings_controls", menu_colors::kSecondary, 22);
  fromSettings.onClick.AddListener(openControls);
  // Appended after the entries already in the navigator's order, matching the row's place at the
  // bottom; keys and gamepad step through this list.
  settings.navigator->order.emplace_back(fromSettings);
  if (menus.pause.root)
    MenuButton(scene, *menus.pause.root, "PauseControls", {0.74f, 0.72f, 0.97f, 0.82f}, "settings_controls")
        .onClick.AddListener(openControls);
  return settings;
}

}  // namespace tv::scene
