/*
 * Gathers the player's car and the objects that go with it in one shared slot, emptied on a
 * statics reset.
 */
#include "run/PlayerCarSlot.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/vehicle/Drivetrain.h"

namespace tv {

void PlayerCarSlot::Fill(SceneObject& car, Ref<SceneObject> gameCarCamera, Ref<SceneObject> hands,
                         Ref<SceneObject> character, Ref<SceneObject> dashboard) {
  slot_.car = &car;
  slot_.gameCarCamera = gameCarCamera;
  slot_.hands = hands;
  slot_.character = character;
  slot_.dashboard = dashboard;
  // Looked up only here, so a drivetrain added later is missed until the next Fill.
  slot_.drivetrain = car.GetComponentInChildren<vehicle::Drivetrain>(true);
}

TV_REGISTER_STATICS(PlayerCarSlot, [] { PlayerCarSlot::Clear(); });

}  // namespace tv
