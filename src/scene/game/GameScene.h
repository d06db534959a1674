// The one scene of the game: the boot, the menus and the garage, the track worlds
// and the run (its controller, start, interface, pause). Built again on every
// reload; what must survive lives in the settings store and the game's statics.
//
//   engine.SetSceneBuilder([=](Scene& s) { scene::BuildGameScene(s, settings); });
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {
class SceneObject;
class SelectMode;
class CreateTraffic;
class Restart;
class Pause;
class selectedgamecar;
}  // namespace tv

namespace tv::scene {

struct GameSceneSettings {
  std::string dataDir;  // cars/, traffic/, tracks/, text/, economy.toml
  std::string saveBackupStore = {};  // the settings file local records are kept beside before a cloud download; empty: none
  bool showFrameRate = false;      // the frame-rate counter on the run's top bar (developers)
  std::string previewCacheDir = {};  // the track lists' pictures are kept here between launches; empty: none kept
};

// Handles the program and tests use to work the scene the way a player would:
// through the same handlers the buttons call.
class GameSceneLinks : public Component {
 public:
  Ref<SelectMode> modes;              // the mode buttons' handlers
  Ref<SceneObject> startRun;          // switching it on starts a run (the start button does)
  Ref<SceneObject> mainMenu;
  Ref<Pause> pause;
  Ref<Restart> restart;
  Ref<selectedgamecar> runController;
  std::vector<Ref<CreateTraffic>> traffic;  // every traffic spawner of the worlds

  // Presses the start button.
  void PressStart();
};

void BuildGameScene(Scene& scene, const GameSceneSettings& settings);

}  // namespace tv::scene
