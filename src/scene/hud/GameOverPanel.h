// The game-over panel's contents: the run's figures, the coin balance, and the two
// ways on, Retry (a new run at once) and Main menu.
#pragma once

#include "platform/core/Ref.h"

namespace tv {
class Restart;
class Scene;
class SceneObject;
class selectedgamecar;
}  // namespace tv

namespace tv::scene {

// Fills `panel` (the lives counter's game-over panel, built hidden). The buttons
// return through `restart` and a main-menu handler on the panel, both showing `loading`.
void BuildGameOverPanel(Scene& scene, SceneObject& panel, selectedgamecar& run, Restart& restart,
                        const Ref<SceneObject>& loading);

}  // namespace tv::scene
