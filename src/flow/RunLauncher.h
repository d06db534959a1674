// The object whose switching on starts a run (the start button, or the restart
// path after a reload): it hands the garage's car to the world of the chosen mode
// and wakes the run objects in the order the run start needs. Start with a car on show
// that the player owns drives that car; with one not owned yet, the selected car comes
// back on show with a notice and the run waits for the next press.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {
class SceneObject;
class carselector;
}  // namespace tv

namespace tv {

// One world a run can drive in, with the parent its player's car goes under.
struct RunWorld {
  Ref<SceneObject> world;
  Ref<SceneObject> carsParent;
  MaterialPtr barrierLeft, barrierRight;  // tinted by the car's barrier warning; empty on the lot
};

class RunLauncher : public Component {
 public:
  void OnEnable() override;

  Ref<carselector> garage;
  std::vector<RunWorld> trafficWorlds, driftWorlds;  // by list index
  RunWorld raceWorld;                                // the generated race track's
  std::vector<Ref<SceneObject>> hideForRun;  // menus and the garage stage
  Ref<SceneObject> runController;  // carries selectedgamecar
  Ref<SceneObject> startGame;      // carries StartGame
  Ref<SceneObject> gameStart;      // carries GameStart
  Ref<SceneObject> showForRun;     // the run's interface root
  Ref<SceneObject> notOwnedNotice; // says why Start put the player's own car back on show
};

}  // namespace tv
