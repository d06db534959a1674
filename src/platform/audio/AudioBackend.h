// The voice mixer under the Audio system: a fixed set of voices that each play a
// clip or a stream with the parameters given. One backend mixes through OpenAL,
// the other keeps every value and plays nothing (headless runs).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"

namespace tv {

enum class AudioBackendKind {
  Null,      // no output; keeps every value
  Device,    // the system's sound output; falls back to Null when there is none
  Loopback,  // mixed on demand into memory (tests, offline rendering)
};

// A high- or low-pass stage as set on a voice.
struct VoiceFilter {
  bool enabled = false;
  float cutoff = 5000;  // Hz, 10..22000
  float q = 1;          // resonance, 1..10
  bool operator==(const VoiceFilter&) const = default;
};

// Everything a voice is mixed with, refreshed every frame.
struct VoiceParams {
  float gain = 1;             // linear, 0..1
  float pitch = 1;            // playback-rate factor, 0.01..8
  bool loop = false;          // clips only; streams run until stopped
  bool spatial = false;       // true: placed at `position`; false: 2D, placed by `pan`
  Vector3 position;           // m, relative to the listener (x right, y up, z forward)
  float pan = 0;              // -1 left .. 1 right, 2D voices only
  float minDistance = 1;      // m, full volume inside it
  float maxDistance = 500;    // m, attenuation stops beyond it
  VoiceFilter lowPass;
  VoiceFilter highPass;
};

// Fills `out` (interleaved, `channels` per frame) with the next samples of a stream.
using StreamFill = std::function<void(std::span<float> out)>;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioBackendKind kind() const = 0;
  virtual int voiceCount() const = 0;
  virtual int sampleRate() const = 0;  // Hz of streams (and of the mix where known)

  virtual void Apply(int voice, const VoiceParams& params) = 0;
  // Starts the clip from its beginning.
  virtual void PlayClip(int voice, const std::shared_ptr<const AudioClip>& clip) = 0;
  // Starts a stream of `channels` (1 or 2) at sampleRate(); Feed keeps it going.
  virtual void PlayStream(int voice, int channels) = 0;
  // Tops up a playing stream's queue, restarting it after an underrun.
  virtual void Feed(int voice, const StreamFill& fill) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // The real time passed since the last call (only the null backend needs it).
  virtual void Advance(float /*seconds*/) {}
  // Loopback only: mixes stereo frames into `out` (L R interleaved). False elsewhere.
  virtual bool Render(std::span<float> /*out*/) { return false; }
};

}  // namespace tv
