// The run configurator: each time its object is switched on it places the player's
// car and copies the stored driving choices into it, sets the time of day and
// switches on the world of the game mode.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/GameMode.h"

namespace tv {

class SceneObject;

class StartGame : public Component {
 public:
  void OnEnable() override;

  Ref<SceneObject> trackSelector;    // carries the traffic track list
  Ref<SceneObject> testtrackCreator; // the generated race track's world
  std::vector<Ref<SceneObject>> driftTrack;  // the drift track worlds, by "driftTrack"
  Ref<SceneObject> carsSelector;     // carries the garage
  Ref<SceneObject> track;            // the traffic track world of this run (mode 0)
  Ref<SceneObject> car, dashboard;   // copied from the garage
  Ref<SceneObject> timeManager;      // carries the clock

 private:
  void ConfigureCar(SceneObject& car, GameMode mode);
  void SetTimeOfDay(GameMode mode);
  void ActivateWorld(SceneObject& car, GameMode mode);
};

// Time of day at the start of a race-track run: r from {0, 1, 2}; r 0 takes n from
// 0..7, otherwise from 18..35; the time is 18.75 × n seconds.
float RandomRaceTimeOfDay(Random& random);

}  // namespace tv
