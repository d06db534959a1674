/*
 * Zeroes the car's velocities each frame until the generator is ready, then samples the road at
 * its start and moves the car there a single time. The static `once` ends the work until
 * SetPointsCustomPath clears it for another track.
 */
#include "roads/racetrack/ForeverPlayer.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/splines/LevelGenerator.h"
#include "run/GameMode.h"

namespace tv {

void ForeverPlayer::Update() {
  if (ReadGameMode(prefs()) != GameMode::RaceTrack) return;
  RigidBody* body = GetComponent<RigidBody>();
  if (!once && body) {
    body->velocity(Vector3::zero());
    body->angularVelocity(Vector3::zero());
  }
  const LevelGenerator* generator = LevelGenerator::instance.get();
  if (once || !generator || !generator->ready) return;
  evalResult = generator->Evaluate(0);
  const Vector3 at = evalResult.position + Vector3::up() * 3.3f;
  const Vector3 ahead = generator->Evaluate(0.001).position;
  Vector3 look = ahead - evalResult.position;
  // Two samples that nearly coincide give no direction to normalize, so the car then keeps its
  // present rotation.
  const Quaternion facing = look.magnitude() > 1e-4f ? Quaternion::LookRotation(look.normalized()) : transform().rotation();
  // Body and transform get the same pose, so physics and scene agree.
  if (body) {
    body->position(at);
    body->rotation(facing);
  }
  transform().position(at);
  transform().rotation(facing);
  once = true;
}

TV_REGISTER_STATICS(ForeverPlayer, [] { ForeverPlayer::once = false; });

}  // namespace tv
