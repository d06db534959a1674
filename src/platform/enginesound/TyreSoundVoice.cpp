/*
 * Enabling finds or adds the source, binds the synth to it as a stream and starts playback; each
 * late update then passes the public fields on, disabling stops playback, and destruction takes
 * the stream away.
 */
#include "platform/enginesound/TyreSoundVoice.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tv {

void TyreSoundVoice::OnEnable() {
  AudioSource* s = GetComponent<AudioSource>();
  if (!s) {
    s = &gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
  }
  source_ = s;
  if (const Audio* audio = engine().service<Audio>(); audio && audio->sampleRate() != synth_.sampleRate()) {
    // The rate is fixed at construction, so a new synth takes over the four tuning fields; its
    // inputs come from LateUpdate below.
    TyreSynth fresh(audio->sampleRate());
    fresh.maxSpeed = synth_.maxSpeed, fresh.roarLevel = synth_.roarLevel;
    fresh.squealLevel = synth_.squealLevel, fresh.squealHz = synth_.squealHz;
    synth_ = fresh;
  }
  s->SetStream([this](std::span<float> out) { synth_.Render(out); }, 1);
  // Settle jumps to the stored inputs, so they must be set first.
  LateUpdate();
  synth_.Settle();
  if (s->isActiveAndEnabled()) s->Play();
}

void TyreSoundVoice::LateUpdate() {
  synth_.SetInputs({speed, skid, grounded});
  if (AudioSource* s = source_.get()) {
    s->volume = std::clamp(masterVolume, 0.0f, 1.0f);
    s->priority = priority;
  }
}

void TyreSoundVoice::OnDisable() {
  if (AudioSource* s = source_.get()) s->Stop();
}

void TyreSoundVoice::OnDestroy() {
  // The stream's lambda holds `this`.
  if (AudioSource* s = source_.get()) s->ClearStream();
}

}  // namespace tv
