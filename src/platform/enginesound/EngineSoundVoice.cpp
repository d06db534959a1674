/*
 * Copies the component's public fields into an engine synthesiser and streams its output through
 * an AudioSource. OnEnable prepares source, sample rate and stream before playing, and LateUpdate
 * refreshes the inputs.
 */
#include "platform/enginesound/EngineSoundVoice.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tv {

EngineSoundVoice::EngineSoundVoice(EngineVoiceSettings settings) : synth_(std::move(settings), 48000) {}

void EngineSoundVoice::Push() {
  synth_.maxRpm = maxRPM;
  synth_.maxSpeed = maxSpeed;
  synth_.windVolume = windNoiseVolume;
  synth_.SetInputs({rpm, engineLoad, carSpeed, reversing, shifting});
  if (AudioSource* s = source_.get()) {
    s->volume = std::clamp(masterVolume, 0.0f, 1.0f);
    s->priority = priority;
  }
}

void EngineSoundVoice::OnEnable() {
  AudioSource* s = GetComponent<AudioSource>();
  if (!s) {
    s = &gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
  }
  source_ = s;
  // A rate mismatch would shift the pitch, so the synthesiser is rebuilt at the output's rate. The
  // Push below gives the new one its limits and inputs.
  if (const Audio* audio = engine().service<Audio>(); audio && audio->sampleRate() != synth_.sampleRate()) {
    EngineSynth fresh(synth_.settings(), audio->sampleRate());
    synth_ = fresh;
  }
  s->SetStream([this](std::span<float> out) { synth_.Render(out); }, 1);
  Push();
  // Must follow Push: it jumps to the pushed inputs, so the sound doesn't glide up from idle.
  synth_.Settle();
  if (s->isActiveAndEnabled()) s->Play();
}

void EngineSoundVoice::LateUpdate() { Push(); }

void EngineSoundVoice::OnDisable() {
  if (AudioSource* s = source_.get()) s->Stop();
}

void EngineSoundVoice::OnDestroy() {
  // The stream callback captures this, so it must not outlive the component.
  if (AudioSource* s = source_.get()) s->ClearStream();
}

}  // namespace tv
