// What the road and traffic components read from the parts of a run that other
// subsystems own: the player's car (held by the run controller `selectedgamecar`),
// the game mode of the run (held by the run start `GameStart.mode`) and the speed the
// player car's drivetrain reports. Those owners write these when they set themselves
// up; tests write them directly. Reset between tests through the statics registry.
#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tv {

struct RunLinks {
  // The player's car of the running run; empty outside a run.
  static Ref<SceneObject> selectedCar;
  // Game mode of the run: 0 traffic, 1 race track, 2 drift; default 0.
  static int mode;
  // The drivetrain's current speed of the player's car (the drivetrain's units,
  // km/h); 0 while nothing reports one.
  static std::function<float()> playerSpeed;

  static float PlayerSpeed() { return playerSpeed ? playerSpeed() : 0.0f; }
};

}  // namespace tv
