/*
 * Render works in blocks of up to 32 samples. Before each block UpdateBlock eases the smoothed
 * state towards the stored inputs and derives gains, filter coefficients and the squeal's phase
 * step, which the sample loop then holds constant. Filter memory, phase and noise state carry on
 * between calls, so consecutive buffers join without a seam.
 */
#include "platform/enginesound/TyreSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr int kBlock = 32;
constexpr double kTwoPi = 2 * std::numbers::pi;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// Share of the remaining gap closed per block: 0.05 s at 48000 Hz gives 1 - exp(-32 / 2400), about
// 0.013.
float Follow(float seconds, int rate) { return 1 - std::exp(-static_cast<float>(kBlock) / (seconds * static_cast<float>(rate))); }
// Coefficient of the two-stage filters in Render. The cutoff stops at a fifth of the sample rate,
// which keeps the result at or below about 1.18; at 8000 Hz the limit is 1600 Hz.
float Cut(float hz, int rate) { return 2 * std::sin(std::numbers::pi_v<float> * std::min(hz, 0.2f * static_cast<float>(rate)) / static_cast<float>(rate)); }

}  // namespace

// `from` and `to` must differ, as their difference is the divisor. Between 0.1 and 0.6, an x of
// 0.2 gives t = 0.2 and a result of 0.104.
float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

TyreSynth::TyreSynth(int sampleRate) : rate_(std::clamp(sampleRate, 8000, 192000)) {}

// A xorshift generator: its state must never be zero, or it would stay there, hence the nonzero
// seed.
float TyreSynth::Noise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void TyreSynth::Settle() {
  speed_ = std::fabs(Finite(target_.speed, 0));
  skid_ = std::clamp(Finite(target_.skid, 0), 0.0f, 1.0f);
  ground_ = target_.grounded ? 1.0f : 0.0f;
  // Same formula as `want` in UpdateBlock; change both together, or the squeal drifts after a
  // settle.
  squeal_ = SmoothStep(0.1f, 0.6f, skid_) * std::min(1.0f, speed_ / 20) * ground_;
}

void TyreSynth::UpdateBlock() {
  const float speed = std::fabs(Finite(target_.speed, 0));
  const float skid = std::clamp(Finite(target_.skid, 0), 0.0f, 1.0f);
  speed_ += (speed - speed_) * Follow(0.05f, rate_);
  skid_ += (skid - skid_) * Follow(0.03f, rate_);
  ground_ += ((target_.grounded ? 1.0f : 0.0f) - ground_) * Follow(0.04f, rate_);
  // A squeal starts quickly and dies a little slower, as rubber lets go.
  const float want = SmoothStep(0.1f, 0.6f, skid_) * std::min(1.0f, speed_ / 20) * ground_;
  squeal_ += (want - squeal_) * Follow(want > squeal_ ? 0.03f : 0.12f, rate_);

  // The floor of 1 avoids dividing by zero, and speeds past maxSpeed count up to 1.2 times it.
  const float v = std::clamp(speed_ / std::max(1.0f, Finite(maxSpeed, 250)), 0.0f, 1.2f);
  // The square root brings the roar in early: a quarter of maxSpeed already gives half the level.
  roar_ = std::clamp(Finite(roarLevel, 0), 0.0f, 1.0f) * std::sqrt(v) * ground_;
  rumbleCut_ = Cut(60 + 220 * v, rate_);
  treadCut_ = Cut(350 + 1300 * v, rate_);
  squealGain_ = std::clamp(Finite(squealLevel, 0), 0.0f, 1.0f) * squeal_;
  // The pitch runs from 0.9 to 1.15 times squealHz: 810 to 1035 Hz at the default 900.
  const float hz = std::clamp(Finite(squealHz, 900), 200.0f, 3000.0f) * (0.9f + 0.25f * skid_);
  squealStep_ = hz / rate_;
}

void TyreSynth::Render(std::span<float> out) {
  size_t i = 0;
  while (i < out.size()) {
    UpdateBlock();
    const size_t end = std::min(out.size(), i + kBlock);
    for (; i < end; ++i) {
      const float n = Noise();
      // The roar: a dark rumble of the carcass and the tread's brighter hiss.
      rumbleLow_ += rumbleCut_ * rumbleBand_;
      // The band stage uses the low stage just updated; the factor on its own value is the
      // damping, and a smaller one rings more.
      rumbleBand_ += rumbleCut_ * (n - rumbleLow_ - rumbleBand_ * 0.9f);
      treadLow_ += treadCut_ * treadBand_;
      treadBand_ += treadCut_ * (n - treadLow_ - treadBand_ * 1.4f);
      float sample = roar_ * (0.8f * rumbleLow_ + 0.5f * treadBand_);

      // The squeal: a wavering tone with two overtones and a rasp of noise around it.
      const float w = Noise();
      // A slow average of the noise, so the pitch wanders instead of jumping at each sample.
      wobble_ += 0.0015f * (w - wobble_);
      phase_ += squealStep_ * (1 + 1.5 * wobble_);
      phase_ -= std::floor(phase_);
      const double x = kTwoPi * phase_;
      const float tone = static_cast<float>(std::sin(x) + 0.35 * std::sin(2 * x) + 0.12 * std::sin(3 * x));
      // The rasp is centred an octave above the tone, at twice its frequency.
      const float hissCut = Cut(static_cast<float>(2 * squealStep_ * rate_), rate_);
      hissLow_ += hissCut * hissBand_;
      hissBand_ += hissCut * (w - hissLow_ - hissBand_ * 0.3f);
      sample += squealGain_ * (0.6f * tone + 0.25f * hissBand_) * (0.85f + 0.15f * static_cast<float>(std::sin(3 * x)));
      out[i] = std::clamp(sample, -1.0f, 1.0f);
    }
  }
}

}  // namespace tv
