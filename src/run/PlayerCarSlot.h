// The player's car, on the garage stage or in the run, with the parts other folders
// reach for: its cameras, the driver's hands, the driver's seat, the dashboard and
// the drivetrain. The garage fills it each time it creates a car; cameras, controls,
// the race task and the run controller read it, so none of them needs the garage.
//
//   PlayerCarSlot::Fill(car, refs.gameCarCamera, refs.hands, refs.characterSpawnPosition, refs.dashboard);
//   if (const PlayerCarSlot& slot = PlayerCarSlot::Get(); slot.car) slot.car->SetActive(false);
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace tv {

namespace vehicle {
class Drivetrain;
}

struct PlayerCarSlot {
  Ref<SceneObject> car;                 // the car; empty once destroyed
  Ref<SceneObject> gameCarCamera;       // its own camera rig
  Ref<SceneObject> hands;               // the driver's hands on the wheel
  Ref<SceneObject> character;           // where the driver sits
  Ref<SceneObject> dashboard;           // the cockpit's instruments
  Ref<vehicle::Drivetrain> drivetrain;  // the car's drivetrain, found in its children

  static const PlayerCarSlot& Get() { return slot_; }
  // Takes a new car; the parts a car lacks stay empty.
  static void Fill(SceneObject& car, Ref<SceneObject> gameCarCamera, Ref<SceneObject> hands,
                   Ref<SceneObject> character, Ref<SceneObject> dashboard);
  static void Clear() { slot_ = {}; }

 private:
  static PlayerCarSlot slot_;
};

inline PlayerCarSlot PlayerCarSlot::slot_;

}  // namespace tv
