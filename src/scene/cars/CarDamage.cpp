/*
 * Synthesises crash sounds from noise and a falling sine, then hangs a sound source and a spark
 * emitter under a car and hands both, with the body's deformable meshes and displaceable parts, to
 * a VehicleDamageMain on the car itself. Source and emitter are set not to play on waking, which
 * leaves their use to the damage component. The clips are made on the first call and shared by
 * later cars.
 */
#include "scene/cars/CarDamage.h"

#include <cmath>

#include "damage/VehicleDamageMain.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/math/Random.h"
#include "platform/render/Effects.h"

namespace tv::scene {

namespace {

// Filtered noise under a fast decay, with a low thump and, for the glass one, a
// late high rattle.
std::shared_ptr<const AudioClip> Crash(const char* name, float seconds, float thump, float grit, float glass,
                                       uint64_t seed) {
  constexpr int kRate = 22050;
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> samples(static_cast<size_t>(n));
  Random rnd(seed);
  float low = 0, band = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float noise = rnd.Range(-1.0f, 1.0f);
    // Two smoothing filters split the noise: `low` follows it slowly and `band` faster, so band -
    // low is the middle range and noise - band the hiss on top. Both carry over from sample to
    // sample, so each must step once per sample, in order.
    low += (noise - low) * 0.05f;
    band += (noise - band) * 0.35f;
    // The thump starts at 55 + 30 = 85 Hz and settles near 55 Hz as the inner exponential dies
    // away.
    const float body = std::sin(2 * 3.14159265f * (55 + 30 * std::exp(-t * 20)) * t) * thump * std::exp(-t * 9);
    const float crunch = (band - low) * grit * std::exp(-t * 6);
    const float tinkle = t > 0.08f ? (noise - band) * glass * std::exp(-(t - 0.08f) * 5) : 0;
    // tanh rounds off loud peaks instead of clipping them, and the 0.9 keeps every sample within
    // ±0.9 however high the three levels are set.
    samples[static_cast<size_t>(i)] = std::tanh((body + crunch + tinkle) * 1.6f) * 0.9f;
  }
  return AudioClip::FromFloat(name, 1, kRate, std::move(samples));
}

}  // namespace

const std::vector<std::shared_ptr<const AudioClip>>& CrashClips() {
  static const std::vector<std::shared_ptr<const AudioClip>> clips{
      Crash("CrashThump", 0.6f, 0.9f, 0.5f, 0, 11), Crash("CrashCrunch", 0.8f, 0.6f, 1.0f, 0.1f, 12),
      Crash("CrashGlass", 1.1f, 0.5f, 0.8f, 0.6f, 13)};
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
  // At 2400 a second the cap of 120 is reached in 0.05 s, well inside the 0.45 s lifetime, so the
  // sparks come as one burst rather than a stream.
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
