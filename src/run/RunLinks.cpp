/*
 * Answers from the run controller currently set, with an empty car or zero speed when there is
 * none.
 */
#include "run/RunLinks.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

Ref<SceneObject> RunLinks::SelectedCar() { return Run() ? Run()->selectedCar : Ref<SceneObject>{}; }

float RunLinks::PlayerSpeed() {
  const PlayerRun* rc = Run();
  if (!rc) return 0;
  // The linked drivetrain comes first; the car's children are searched only while that link is
  // empty.
  if (rc->drivetrainScript) return rc->drivetrainScript->currentspeed;
  if (!rc->selectedCar) return 0;
  const auto* dt = rc->selectedCar->GetComponentInChildren<vehicle::Drivetrain>(true);
  return dt ? dt->currentspeed : 0;
}

TV_REGISTER_STATICS(RunLinks, [] {
  PlayerRun::current = {};
  RunStarter::current = {};
  RunStarter::mode = GameMode::Traffic;
});

}  // namespace tv
