/*
 * Links listener components to the audio service: enabling one makes it the newest candidate for
 * placing sounds, and disabling it takes it off the list so an earlier one can serve again.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace tv {

float AudioListener::Volume(const Engine& engine) {
  const Audio* a = engine.service<Audio>();
  return a ? a->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(Engine& engine, float volume) {
  if (Audio* a = engine.service<Audio>()) a->SetMasterVolume(volume);
}

void AudioListener::OnEnable() {
  if (Audio* a = engine().service<Audio>()) a->AddListener(*this);
}

void AudioListener::OnDisable() {
  if (Audio* a = engine().service<Audio>()) a->RemoveListener(*this);
}

}  // namespace tv
