// The settings screen of the game's scene and its two ways in: a button of the main
// menu and one of the pause menu.
#pragma once

#include "scene/menus/MenuScreens.h"
#include "scene/menus/SettingsScreen.h"

namespace tv::scene {

SettingsScreen BuildSettingsAccess(Scene& scene, const Menus& menus);

}  // namespace tv::scene
