// Chooses the music for what is on the screen: the menu's piece in the menus and
// the garage, the run's in a traffic or drift run, the race's on the race track.
// The player lives on an object that survives scene loads, so a change of screen
// across a load (back to the menu, a restart) is a crossfade too. The volume is the
// stored "musicvolumelevel", followed at once when the settings change it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/SoundVolumes.h"

namespace tv {

class MusicPlayer;
class SceneObject;

class ScreenMusic : public Component {
 public:
  Ref<SceneObject> runController;  // scene: the run's controller object, active during a run

  void Start() override;
  void Update() override;
  MusicPlayer* player() const { return player_.get(); }

 private:
  Ref<MusicPlayer> player_;
  VolumeWatch volumeWatch_;
};

}  // namespace tv
