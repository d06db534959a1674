// A list of track worlds on the menu (traffic tracks under "track", drift tracks
// under "driftTrack"): the arrows step through it, each step switches the entry's
// objects and stores the index.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "run/SettingKeys.h"

namespace tv {

// One entry of a track list.
struct Tracks {
  std::string name;                       // display name
  Ref<SceneObject> trackGO;               // the track world, activated at run start
  Ref<SceneObject> trafficGO;             // carries the track's CreateTraffic
  std::vector<Ref<SceneObject>> active;   // switched on when selected
  std::vector<Ref<SceneObject>> deactive; // switched off when selected
};

class tracks : public Component {
 public:
  int selectedTrack = 0;                 // index into `track`
  std::string trackPrefsName = setting::Track.name;  // stored key of the selected index
  std::vector<Tracks> track;             // the entries

  void OnEnable() override;
  void NextTrack();
  void PrevTrack();

 private:
  void ShowSelected();
};

}  // namespace tv
