// The audio system: the engine's mixer service. It owns a backend and a pool of
// voices; AudioSource components borrow voices to play, and every frame (after
// LateUpdate) their volume, pitch, pan, loop, position relative to the listener and
// filters are handed to the voices they hold. When the pool is full a new sound
// takes the voice of the least important one playing (higher priority number), or
// is dropped when every voice is at least as important.
//
//   Audio& audio = InstallAudio(engine, AudioBackendKind::Device);
//   AudioListener::SetVolume(engine, prefs.GetFloat("volumelevel", 1));
//   auto& src = car.AddComponent<AudioSource>();
//   src.PlayOneShot(clips.click, 0.8f);
//
// Only one OpenAL-backed Audio may exist at a time (the mixer has one current context).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace tv {

class AudioSource;
class AudioListener;
class Transform;

struct AudioSettings {
  int maxVoices = 32;            // voices mixed at once, 1..255
  int sampleRate = 48000;        // Hz: streams and the loopback mix
  std::string deviceName;        // empty: the system's default output
  int streamChunkFrames = 1024;  // frames per queued stream buffer, at least 64
  int streamChunks = 4;          // buffers kept queued per stream (latency = chunks x frames / rate)
};

class Audio final : public EngineSystem {
 public:
  Audio(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;

  AudioBackend& backend() { return *backend_; }
  AudioBackendKind kind() const { return backend_->kind(); }
  int sampleRate() const { return backend_->sampleRate(); }

  // The listener's master volume, 0..1; kept across listeners and scene loads. It
  // scales every source but those that ignore it (AudioSource::ignoreListenerVolume).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  int maxVoices() const { return static_cast<int>(slots_.size()); }
  int voicesInUse() const;

  // Loopback only: mixes out.size() / 2 stereo frames (L R interleaved), feeding
  // streamed voices between small slices as a sound card's clock would. False on
  // other backends (and `out` is left alone).
  bool RenderLoopback(std::span<float> out);

  // The listener that places 3D sounds: the most recently enabled one still enabled.
  AudioListener* activeListener() const;

  // EngineSystem
  void Render() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  struct Slot {
    bool busy = false;
    Ref<AudioSource> owner;
    bool oneShot = false;
    float volumeScale = 1;
    int priority = 128;
    bool stream = false;
    uint64_t started = 0;  // order of starting, for stealing among equals
  };

  void Play(AudioSource& source);
  void PlayOneShot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale);
  void Stop(AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  void QueueWake(AudioSource& source);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  int Acquire(int priority);
  void Release(int slot);
  void ReclaimFinished();
  VoiceParams ParamsFor(const AudioSource& source, const Slot& slot, const Transform* listener) const;
  void FeedStreams();

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Slot> slots_;
  std::vector<Ref<AudioSource>> wakes_;
  std::vector<Ref<AudioListener>> listeners_;
  float masterVolume_ = 1;
  uint64_t playCounter_ = 0;
};

// Installs the audio system as an owned system and service of `engine`. A Device
// request with no sound device logs one warning and runs without sound. Installing
// twice keeps the first.
Audio& InstallAudio(Engine& engine, AudioBackendKind kind, const AudioSettings& settings = {});

}  // namespace tv
