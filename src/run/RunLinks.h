// What every subsystem reads of the run in progress: the player's car, its speed,
// the run's points, whether the run has started and the game mode. The run
// controller (`selectedgamecar`) and the run starter (`GameStart`) derive from the
// two views below and set them when they wake, so no folder needs the headers of
// scoring/ or flow/ just to find the car.
//
//   if (Ref<SceneObject> car = RunLinks::SelectedCar()) follow(car->transform());
//   if (RunLinks::Mode() == GameMode::Drift) ...
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "run/GameMode.h"

namespace tv {

namespace vehicle {
class Drivetrain;
}

// The run controller's fields that other subsystems read.
class PlayerRun : public Component {
 public:
  Ref<SceneObject> selectedCar;               // the player's car, taken from the garage when enabled
  Ref<vehicle::Drivetrain> drivetrainScript;  // that car's drivetrain
  float distance = 0;                         // the run's points; read and cleared by the coin conversion
  // The run's points as shown, never cleared during the run: a pause that converts
  // `distance` leaves them, so they also tell how far a race-track lap has come.
  float distanceGlobal = 0;

  static inline Ref<PlayerRun> current;  // the run controller of the scene, set when it wakes
};

// The run starter's fields that other subsystems read.
class RunStarter : public Component {
 public:
  bool gameStarted = false;  // the run has started

  static inline Ref<RunStarter> current;             // the run starter of the scene, set when it wakes
  static inline GameMode mode = GameMode::Traffic;  // game mode of this run
};

struct RunLinks {
  // The player's car of the running run; empty when there is no run controller or car.
  static Ref<SceneObject> SelectedCar();
  // The run controller, or null.
  static PlayerRun* Run() { return PlayerRun::current.get(); }
  static GameMode Mode() { return RunStarter::mode; }
  // The run starter has woken and opened the run.
  static bool Started() { return RunStarter::current && RunStarter::current->gameStarted; }
  // The player car drivetrain's current speed (km/h); 0 without a car or drivetrain.
  static float PlayerSpeed();
};

}  // namespace tv
