/*
 * Simulates playback without sound. The play calls set up a voice, Advance moves its clip position
 * by elapsed time and pitch, and IsPlaying reports the flag that Advance or Stop clears. Calls
 * with a voice index out of range do nothing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <cmath>

namespace tv {

NullAudioBackend::NullAudioBackend(int voices, int sampleRate) : voices_(static_cast<size_t>(voices)), sampleRate_(sampleRate) {}

// Parameters outlive PlayClip and Stop, so a voice keeps its last pitch and loop setting until the
// next Apply.
void NullAudioBackend::Apply(int voice, const VoiceParams& params) {
  if (Valid(voice)) voices_[voice].params = params;
}

void NullAudioBackend::PlayClip(int voice, const std::shared_ptr<const AudioClip>& clip) {
  if (!Valid(voice)) return;
  Voice& v = voices_[voice];
  v.clip = clip;
  v.stream = false;
  v.position = 0;
  // A null or empty clip replaces whatever was playing and leaves the voice idle.
  v.playing = clip && clip->frames() > 0;
}

void NullAudioBackend::PlayStream(int voice, int /*channels*/) {
  if (!Valid(voice)) return;
  Voice& v = voices_[voice];
  v.clip.reset();
  v.stream = true;
  v.position = 0;
  v.playing = true;
}

void NullAudioBackend::Stop(int voice) {
  if (!Valid(voice)) return;
  voices_[voice].playing = false;
  voices_[voice].stream = false;
  voices_[voice].clip.reset();
}

bool NullAudioBackend::IsPlaying(int voice) const { return Valid(voice) && voices_[voice].playing; }

void NullAudioBackend::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  for (Voice& v : voices_) {
    // Streams have no length, so they play until Stop or a PlayClip replaces them.
    if (!v.playing || v.stream || !v.clip) continue;
    v.position += seconds * v.params.pitch;
    const float length = v.clip->length();
    if (v.position < length) continue;
    // Keeps the overshoot when looping: a 2 s clip at 1.9 s, advanced 0.3 s at pitch 2, reaches
    // 2.5 and wraps to 0.5.
    if (v.params.loop && length > 0)
      v.position = std::fmod(v.position, length);
    else
      v.playing = false;
  }
}

}  // namespace tv
