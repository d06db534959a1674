// Chooses the music for what is on the screen: the menu's piece in the menus, the
// garage and the pause menu, the run's in a traffic or drift run, the race's on the
// race track. The player lives on an object that survives scene loads, so a change
// of screen across a load (back to the menu, a restart) is a crossfade too. The
// volume is the stored "musicvolumelevel" under the stored master volume, followed
// at once when the settings change either; the silence of a pause, a crash or a
// loading screen is the game's, not the music's.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class MusicPlayer;
class SceneObject;
class SettingsStore;

class ScreenMusic : public Component {
 public:
  Ref<SceneObject> runController;  // scene: the run's controller object, active during a run
  Ref<SceneObject> pauseMenu;      // scene: shown while a run is paused

  void Start() override;
  void Update() override;
  MusicPlayer* player() const { return player_.get(); }

  // The music's volume as heard: "musicvolumelevel" x "volumelevel", each range-checked.
  static float HeardVolume(const SettingsStore& prefs);

 private:
  Ref<MusicPlayer> player_;
};

}  // namespace tv
