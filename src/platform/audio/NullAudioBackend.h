// A backend with no output: keeps each voice's values and plays clips on a clock
// of its own, so one-shots end and free their voices as they would with sound.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tv {

class NullAudioBackend final : public AudioBackend {
 public:
  NullAudioBackend(int voices, int sampleRate);

  AudioBackendKind kind() const override { return AudioBackendKind::Null; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  int sampleRate() const override { return sampleRate_; }
  void Apply(int voice, const VoiceParams& params) override;
  void PlayClip(int voice, const std::shared_ptr<const AudioClip>& clip) override;
  void PlayStream(int voice, int channels) override;
  void Feed(int, const StreamFill&) override {}
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void Advance(float seconds) override;

  // What was set, for tests and tools.
  const VoiceParams& params(int voice) const { return voices_.at(voice).params; }
  const AudioClip* clip(int voice) const { return voices_.at(voice).clip.get(); }
  bool streaming(int voice) const { return voices_.at(voice).stream; }
  float position(int voice) const { return voices_.at(voice).position; }  // s into the clip

 private:
  struct Voice {
    VoiceParams params;
    std::shared_ptr<const AudioClip> clip;
    bool playing = false;
    bool stream = false;
    float position = 0;
  };
  bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }
  std::vector<Voice> voices_;
  int sampleRate_;
};

}  // namespace tv
