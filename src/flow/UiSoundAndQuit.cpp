/*
 * Plays a click sound through one static audio source, placed on the listener's object and shared
 * by every PlaySoundUI.
 */
#include "flow/UiSoundAndQuit.h"

#include "platform/audio/AudioListener.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace tv {

void PlaySoundUI::Start() {
  // The first component to start creates the source; later ones reuse it while it lives.
  if (_audioSource) return;
  AudioListener* listener = scene().FindObjectOfType<AudioListener>();
  if (!listener) return;
  auto& source = listener->gameObject().AddComponent<AudioSource>();
  source.playOnAwake = false;
  _audioSource = source;
}

void PlaySoundUI::OnPointerClick() {
  if (_audioClip && _audioSource) _audioSource->PlayOneShot(_audioClip);
}

TV_REGISTER_STATICS(PlaySoundUI, [] { PlaySoundUI::_audioSource = {}; });

}  // namespace tv
