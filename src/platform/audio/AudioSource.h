// Plays clips (or a stream) from its scene object. 2D sources are panned by
// panStereo; spatial sources are placed by their transform relative to the listener.
// High- and low-pass filters on the same object shape every sound it plays. A
// disabled source is silent; with playOnAwake it starts again when enabled.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace tv {

class Audio;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;  // what Play plays; may be empty
  float volume = 1;          // 0..1, default 1
  float pitch = 1;           // playback-rate factor, 0.01..8, default 1
  float panStereo = 0;       // -1 left .. 1 right, default 0; 2D sources only
  int priority = 128;        // 0 most important .. 256 least, default 128
  bool loop = false;         // Play repeats the clip until stopped
  bool playOnAwake = true;   // start playing when enabled (applied at the end of that frame)
  bool spatial = false;      // true: placed by the transform; false: 2D
  float minDistance = 1;     // m, default 1: full volume inside it (spatial only)
  float maxDistance = 500;   // m, default 500: no further fall-off beyond it (spatial only)
  // True: not scaled by the listener's master volume, default false. For a sound that
  // sets its own level against it, as the music does through a pause's silence.
  bool ignoreListenerVolume = false;

  // Plays `clip` (or the stream, when one is set) from the start on this source's voice.
  void Play();
  // Plays `oneShot` once on a voice of its own at volume x volumeScale; several may overlap.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Stops the clip, the stream and every one-shot of this source.
  void Stop();
  // True while the clip, the stream or any one-shot plays.
  bool isPlaying() const;

  // A streamed voice: while playing, `fill` is asked for the next samples
  // (interleaved, `channels` 1 or 2, at the audio system's sample rate).
  void SetStream(StreamFill fill, int channels = 1);
  void ClearStream();
  bool hasStream() const { return static_cast<bool>(stream_); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  Audio* audio() const;
  int voice_ = -1;  // slot of the clip or stream, -1 when none
  StreamFill stream_;
  int streamChannels_ = 1;
};

}  // namespace tv
