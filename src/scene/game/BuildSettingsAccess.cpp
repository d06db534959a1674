/*
 * Builds the settings screen and adds a button that opens it to each of the two menus that exists.
 */
#include "scene/game/BuildSettingsAccess.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace tv::scene {

SettingsScreen BuildSettingsAccess(Scene& scene, const Menus& menus) {
  SettingsScreen settings = BuildSettingsScreen(scene, menus.main.trafficTracks.root);
  // Both buttons share this handler, which holds its own reference to the screen's root.
  const auto open = [root = settings.root] { SetActiveIfAlive(root, true); };
  if (menus.main.root)
    MenuButton(scene, *menus.main.root, "Settings", {0.5f, 0.9f, 0.7f, 0.98f}, "settings").onClick.AddListener(open);
  if (menus.pause.root)
    MenuButton(scene, *menus.pause.root, "Settings", {0.74f, 0.84f, 0.97f, 0.94f}, "settings").onClick.AddListener(open);
  return settings;
}

}  // namespace tv::scene
