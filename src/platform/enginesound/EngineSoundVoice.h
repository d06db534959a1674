// One engine-sound voice on a car: a synthesiser streamed through an AudioSource on
// the same object (added when missing). The car's sound bridge sets the limits and
// volumes before play and the revolutions, load, speed, reversing and shifting every
// frame; enabling the component starts the voice, disabling it stops it.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/enginesound/EngineSynth.h"
#include "platform/enginesound/EngineVoicePresets.h"

namespace tv {

class EngineSoundVoice : public Component {
 public:
  explicit EngineSoundVoice(EngineVoiceSettings settings = FourCylinderVoice());

  // Given before play.
  float maxRPM = 7000;       // rev/min, default 7000: the revolution limit
  float maxSpeed = 250;      // speed units (km/h), default 250: wind is fullest here
  float masterVolume = 1;    // 0..1, default 1: the voice's volume
  float windNoiseVolume = 1; // 0..1, default 1: scales the wind noise
  int priority = 32;         // audio priority of the voice, default 32 (0 most important)

  // Set every frame.
  float rpm = 0;             // rev/min
  float engineLoad = 0;      // throttle 0..1
  float carSpeed = 0;        // speed units, signed
  bool reversing = false;
  bool shifting = false;

  const EngineVoiceSettings& settings() const { return synth_.settings(); }
  void settings(EngineVoiceSettings s) { synth_.settings(std::move(s)); }
  const EngineSynth& synth() const { return synth_; }
  AudioSource* source() const { return source_.get(); }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Push();
  EngineSynth synth_;
  Ref<AudioSource> source_;
};

}  // namespace tv
