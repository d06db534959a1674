/*
 * Reads the run controller and the game start afresh on each call and keeps no copy, so callers
 * see a change of car or speed at their next call.
 */
#include "roads/RunLinks.h"

#include "flow/GameStart.h"
#include "platform/vehicle/Drivetrain.h"
#include "scoring/selectedgamecar.h"

namespace tv {

Ref<SceneObject> RunLinks::SelectedCar() {
  return selectedgamecar::obj ? selectedgamecar::obj->selectedCar : Ref<SceneObject>{};
}

int RunLinks::Mode() { return GameStart::mode; }

float RunLinks::PlayerSpeed() {
  const selectedgamecar* rc = selectedgamecar::obj.get();
  if (!rc) return 0;
  // The controller's own drivetrain link comes first; the car is searched only without it.
  if (rc->drivetrainScript) return rc->drivetrainScript->currentspeed;
  if (!rc->selectedCar) return 0;
  const auto* dt = rc->selectedCar->GetComponentInChildren<vehicle::Drivetrain>(true);
  return dt ? dt->currentspeed : 0;
}

}  // namespace tv
