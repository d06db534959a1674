/*
 * Forwards playback calls to the engine's audio service, passing the source along; without a
 * service they do nothing and isPlaying is false. Enabling only queues a start, while disabling
 * stops the source's sounds at once, one-shots included.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace tv {

Audio* AudioSource::audio() const { return engine().service<Audio>(); }

void AudioSource::Play() {
  if (Audio* a = audio()) a->Play(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (Audio* a = audio()) a->PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Stop() {
  if (Audio* a = audio()) a->Stop(*this);
}

bool AudioSource::isPlaying() const {
  const Audio* a = audio();
  return a && a->IsPlaying(*this);
}

void AudioSource::SetStream(StreamFill fill, int channels) {
  stream_ = std::move(fill);
  // Any count other than 2 is taken as mono. It reaches the backend at the next Play.
  streamChannels_ = channels == 2 ? 2 : 1;
}

void AudioSource::ClearStream() {
  // Only a stream voice is released; a clip playing on the main voice carries on.
  if (Audio* a = audio(); a && voice_ >= 0 && a->slots_[voice_].stream) a->Release(voice_);
  stream_ = nullptr;
}

void AudioSource::OnEnable() {
  if (Audio* a = audio(); a && playOnAwake) a->QueueWake(*this);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace tv
