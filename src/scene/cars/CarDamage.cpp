/*
 * Gives the player's car what it needs to react to a crash: an audio source and a spark burst on
 * child objects that travel with the car, and a damage component on the car itself that is handed
 * both. Neither child plays on waking, so they wait for the damage component to set them off. The
 * meshes to dent and the parts to shift come from the caller's body.
 */
#include "scene/cars/CarDamage.h"

#include <cmath>

#include "damage/VehicleDamageMain.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/CrashClip.h"
#include "platform/base/math/Random.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Effects.h"

namespace tv::scene {

// The first call pays for making all five clips; the reference it returns stays good until the
// process ends.
const std::vector<std::shared_ptr<const AudioClip>>& CrashClips() {
  // From a knock in a jam to a hit at motorway speed, with glass from the middle one on.
  static const std::vector<std::shared_ptr<const AudioClip>> clips{
      MakeCrashClip(0.1f, 11), MakeCrashClip(0.3f, 12), MakeCrashClip(0.55f, 13), MakeCrashClip(0.8f, 14),
      MakeCrashClip(1.0f, 15)};
  return clips;
}

void AddPlayerCarDamage(SceneObject& car, const DamageableBody& parts, Vector3 seat) {
  Scene& s = car.scene();
  SceneObject& sound = s.CreateObject("CrashSound", &car.transform());
  auto& source = sound.AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.spatial = true;

  SceneObject& fx = s.CreateObject("Sparks", &car.transform());
  fx.layer(Layers::PlayerCar);
  auto& sparks = fx.AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.Stop();
  sparks.looping = false;
  // At 2400 a second the burst reaches its cap of 120 particles in 0.05 s, well before the first
  // ones die at 0.45 s, so it reads as one flash and not a stream.
  sparks.emissionRate = 2400;
  sparks.startLifetime = 0.45f;
  sparks.startSpeed = 6;
  sparks.startSize = 0.05f;
  sparks.spread = 0.9f;
  sparks.startColor = {1, 0.72f, 0.3f, 1};
  sparks.maxParticles = 120;
  auto glow = std::make_shared<Material>("Emissive", "Sparks");
  glow->color({1, 0.7f, 0.3f, 1});
  glow->SetColor("_EmissionColor", {1, 0.6f, 0.2f, 1});
  sparks.material = glow;

  auto& damage = car.AddComponent<VehicleDamageMain>();
  damage.crashSnd = source;
  damage.crashClips = CrashClips();
  damage.sparks = sparks;
  damage.deformMeshes = parts.deformMeshes;
  damage.displaceParts = parts.displaceParts;
  // Dents big enough to see from the chase camera at a town crash.
  damage.damageFactor = 2;
  damage.maxCollisionPoints = 2;
  damage.cockpit = true;
  damage.cockpitZonePos = seat;
  damage.cockpitZoneSize = 0.45f;
  damage.cockpitZoneFade = 0.35f;
  damage.duplicateToPassengerSide = true;
}

}  // namespace tv::scene
