// The small DSP pieces the music is made of: band-limited oscillators, an envelope,
// a state-variable filter, a noise source and three drums. Each keeps its own state
// and renders one sample per call; nothing here knows about notes or pieces.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/audio/Xorshift.h"

namespace tv::music {

// Hz of a MIDI note number (69 = A4 = 440 Hz).
inline float MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed = 0x2545f491u) : bits_(seed | 1u) {}
  void Reseed(uint32_t seed) { bits_ = Xorshift32(seed | 1u); }
  float Next() { return bits_.Signed(); }  // -1..1

 private:
  Xorshift32 bits_;
};

// One oscillator; `dt` is its frequency over the sample rate (0..0.5).
class Oscillator {
 public:
  void Reset() { phase_ = 0; }
  float Saw(float dt);       // band-limited (PolyBLEP)
  float Pulse(float dt, float width = 0.5f);
  float Triangle(float dt);  // soft enough not to need band-limiting
  float Sine(float dt);

 private:
  void Advance(float dt) {
    phase_ += dt;
    phase_ -= std::floor(phase_);
  }
  float phase_ = 0;  // 0..1
};

// Attack, decay, sustain, release. Times in s (at least one sample), sustain 0..1.
struct EnvelopeShape {
  float attack = 0.01f, decay = 0.2f, sustain = 0.7f, release = 0.2f;
};

class Envelope {
 public:
  void Start(const EnvelopeShape& shape, int rate);  // from the current level, so a retrigger never clicks
  void Release();
  float Next();
  float level() const { return level_; }
  bool idle() const { return stage_ == Stage::Idle; }

 private:
  enum class Stage { Idle, Attack, Decay, Release };
  Stage stage_ = Stage::Idle;
  float level_ = 0, sustain_ = 0, attackStep_ = 0, decayCoef_ = 0, releaseCoef_ = 0;
};

// Zero-delay state-variable filter: stable at any cut-off below the Nyquist rate.
class Filter {
 public:
  void Set(float hz, float q, int rate);
  void Process(float in);
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float a1_ = 1, a2_ = 0, a3_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

// Drums: Hit() starts the sound, Next() gives the next sample (silent once decayed).
// Each hit draws its noise from its own seed, so a hit sounds the same whatever
// rang before it.
class Kick {
 public:
  void Hit(float velocity, uint32_t seed) { t_ = 0, velocity_ = velocity, osc_.Reset(), noise_.Reseed(seed); }
  float Next(int rate);

 private:
  Oscillator osc_;
  NoiseSource noise_;
  float t_ = 10, velocity_ = 0;
};

class Snare {
 public:
  void Hit(float velocity, uint32_t seed) { t_ = 0, velocity_ = velocity, osc_.Reset(), noise_.Reseed(seed); }
  float Next(int rate);

 private:
  Oscillator osc_;
  NoiseSource noise_;
  Filter body_;
  bool set_ = false;
  float t_ = 10, velocity_ = 0;
};

// Closed and open hats share one voice: a closed hit chokes an open one.
class HiHat {
 public:
  void Hit(float velocity, bool open, uint32_t seed) {
    t_ = 0, velocity_ = velocity, decay_ = open ? 7.0f : 38.0f, noise_.Reseed(seed);
  }
  float Next(int rate);

 private:
  NoiseSource noise_;
  Filter hiss_;
  bool set_ = false;
  float t_ = 10, velocity_ = 0, decay_ = 38;
};

// Soft limiter: unity below 0.7, then a smooth knee that never reaches 1.
inline float Limit(float x) {
  const float a = std::fabs(x);
  if (a <= 0.7f) return x;
  const float y = 0.7f + 0.29f * std::tanh((a - 0.7f) / 0.29f);
  return x < 0 ? -y : y;
}

}  // namespace tv::music
