// What the road and traffic components read from the run that other subsystems
// own: the player's car (the run controller's `selectedCar`), the game mode of the
// run (`GameStart::mode`) and the speed the player car's drivetrain reports.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tv {

struct RunLinks {
  // The player's car of the running run; empty when there is no run controller or car.
  static Ref<SceneObject> SelectedCar();
  // Game mode of the run: 0 traffic, 1 race track, 2 drift.
  static int Mode();
  // The player car drivetrain's current speed (km/h); 0 without a car or drivetrain.
  static float PlayerSpeed();
};

}  // namespace tv
