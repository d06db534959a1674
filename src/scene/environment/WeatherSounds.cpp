#include "scene/environment/WeatherSounds.h"

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace tv {

namespace {

// Made once for the process: every scene load builds its worlds again.
const std::shared_ptr<const AudioClip>& RainBed() {
  static const std::shared_ptr<const AudioClip> clip = MakeRainClip(3);
  return clip;
}
const std::shared_ptr<const AudioClip>& DryBed() {
  static const std::shared_ptr<const AudioClip> clip = MakeWindClip(5);
  return clip;
}

AudioSource& Bed(SceneObject& o, const std::shared_ptr<const AudioClip>& clip, float volume) {
  auto& source = o.AddComponent<AudioSource>();
  source.clip = clip;
  source.loop = true;
  source.playOnAwake = false;
  source.volume = volume;
  return source;
}

}  // namespace

WeatherSounds BuildWeatherSounds(Scene& scene, Transform* parent, float volume, bool rain) {
  // Two-dimensional: the weather is all around, not at a place.
  SceneObject& o = scene.CreateObject("WeatherSounds", parent);
  AudioSource& dry = Bed(o, DryBed(), volume);
  return {rain ? Bed(o, RainBed(), volume) : dry, dry};
}

}  // namespace tv
