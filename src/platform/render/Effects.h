// Particles, 3D text and post-processing volumes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/base/math/Random.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tv {

// How a particle is drawn: a soft square facing the camera, or a thin streak along
// its motion relative to the camera (rain, speed lines).
enum class ParticleLook : uint8_t { Billboard, Streak };

// A simple CPU particle system: emits at `emissionRate` per second while playing.
class ParticleSystem : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    uint32_t seed;  // places the drops of a cluster
  };

  float emissionRate = 10;      // particles per second
  float startLifetime = 1.0f;   // s
  float startSpeed = 2.0f;      // m/s along the object's forward, spread by `spread`
  float startSize = 0.2f;       // m
  float spread = 0.3f;          // 0 = a line, 1 = a hemisphere
  Vector3 startVelocity{0, 0, 0};  // m/s added to each particle at birth, in the space it lives in
  Vector3 gravity{0, -9.81f, 0};
  Color startColor = Color::white();
  bool looping = true;
  bool playOnAwake = true;
  bool worldSpace = true;
  int maxParticles = 500;
  Vector3 emitOffset{0, 0, 0};  // m, emission point in the object's space (rain above a car)
  Vector3 emitBox{0, 0, 0};     // m, size of a box around that point to emit from; 0 = a point
  MaterialPtr material;

  ParticleLook look = ParticleLook::Billboard;
  float sizeOverLife = 1;       // size at the end of a life, times startSize (smoke spreads)
  // Share of a life over which a particle fades in, and again out at its end; 0
  // fades it out over its whole life.
  float fadeIn = 0;
  // Streaks: the motion relative to the camera over this many seconds, at least
  // `startSize` long, at least `streakPixels` wide on screen.
  float streakShutter = 0.04f;  // s
  float streakMaxLength = 4;    // m
  float streakPixels = 1.5f;    // px
  // Particles nearer the camera than this fade out towards it, so a puff drifting
  // through the view does not fill the screen; 0 keeps them.
  float nearFade = 0;  // m
  // Each particle is drawn as this many drops scattered through a box around it, all
  // moving with it: a dense shower from few particles.
  int dropsPerParticle = 1;
  Vector3 clusterBox{0, 0, 0};  // m

  void Play();
  void Stop();  // stops emitting; live particles finish their life
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  bool playing_ = false;
  float emitCarry_ = 0;
  uint32_t emitted_ = 0;
  std::vector<Particle> particles_;
  // A generator of its own: smoke and spray must not move the game's rolls (the
  // traffic a seed spawns), which a run of the same seed repeats.
  Random spray_{0x5eed5u};
};

enum class TextAnchor : uint8_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                                  LowerLeft, LowerCenter, LowerRight };

// Text drawn in the world (the instrument panel's digital speed and gear).
class TextMesh : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  std::string text;
  Color color = Color::white();
  float characterSize = 0.1f;  // m per line height
  TextAnchor anchor = TextAnchor::MiddleCenter;
};

// A set of screen effects with a blend weight; the renderer applies the weighted
// sum of the enabled volumes as a final colour grade.
struct ColorGrade {
  float exposure = 0;     // stops
  float saturation = 1;   // 1 unchanged
  float contrast = 1;     // 1 unchanged
  Color tint = Color::white();
  float vignette = 0;     // 0..1
  float bloom = 0;        // 0..1
};

class PostProcessVolume : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  float weight = 1;  // 0..1
  ColorGrade profile;
  std::string profileName;
};

}  // namespace tv
