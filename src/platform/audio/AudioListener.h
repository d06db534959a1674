// The ears of the scene, usually on the camera or the player's car: spatial sources
// are heard relative to its transform. The master volume belongs to the audio
// system, so it survives listeners being replaced and scenes being reloaded.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class Engine;

class AudioListener : public Component {
 public:
  // Master volume, 0..1 (clamped). Without an audio system reads 1 and sets nothing.
  static float Volume(const Engine& engine);
  static void SetVolume(Engine& engine, float volume);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tv
