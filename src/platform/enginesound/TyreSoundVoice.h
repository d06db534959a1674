// The tyres' voice on a car: a TyreSynth streamed through an AudioSource on the
// same object (added when missing). A bridge of the game feeds speed, slide and
// ground contact every frame. Apart from the engine's voice, so that what the
// engine does (a gear change) leaves the road as it is.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/enginesound/TyreSynth.h"

namespace tv {

class TyreSoundVoice : public Component {
 public:
  TyreSoundVoice() : synth_(48000) {}

  float masterVolume = 1;  // 0..1, default 1
  int priority = 40;       // audio priority, default 40 (0 most important)

  // Set every frame.
  float speed = 0;        // km/h
  float skid = 0;         // 0..1
  bool grounded = true;

  TyreSynth& synth() { return synth_; }
  AudioSource* source() const { return source_.get(); }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TyreSynth synth_;
  Ref<AudioSource> source_;
};

}  // namespace tv
