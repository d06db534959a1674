#include "platform/enginesound/EngineSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr int kBlock = 32;  // samples per update of the smoothed inputs
constexpr double kTwoPi = 2 * std::numbers::pi;

// One NaN in a smoothed value would stay there, because each update builds on the last, so bad
// inputs are replaced first.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Soft clipping with a knee set by `drive`; unity gain for small signals at drive 1.
float Saturate(float x, float drive) {
  // The curve reaches exactly 1 at y = 3 (3 · 36 / 108), so clamping there leaves no step.
  const float y = std::clamp(x * drive, -3.0f, 3.0f);
  return y * (27 + y * y) / (27 + 9 * y * y) / drive * (0.5f + 0.5f * drive);
}

// Coefficient of a one-pole follower with time constant `seconds` over `samples`.
float Follow(float seconds, double samples, int rate) {
  // For 0.05 s at 48000 Hz, 32 samples give about 0.013, so each block closes 1.3% of the gap. The
  // minimum time avoids dividing by zero.
  return static_cast<float>(1 - std::exp(-samples / (std::max(1e-4f, seconds) * rate)));
}

}  // namespace

EngineSynth::EngineSynth(EngineVoiceSettings settings, int sampleRate)
    : settings_(std::move(settings)), sampleRate_(std::clamp(sampleRate, 8000, 192000)) {
  rpm_ = settings_.idleRpm;
}

void EngineSynth::settings(EngineVoiceSettings s) { settings_ = std::move(s); }

float EngineSynth::firingFrequency() const {
  // Each cylinder fires once every two revolutions: 4 cylinders at 3000 rev/min give 50 · 4 / 2 =
  // 100 Hz.
  return rpm_ / 60.0f * static_cast<float>(std::clamp(settings_.cylinders, 1, 16)) / 2.0f;
}

// A xorshift generator scaled to about -1..1. Its state must never be zero, because it would stay
// zero.
float EngineSynth::Noise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

// Jumps straight to the targets with no easing. Its limits mirror those in UpdateBlock, so change
// both together.
void EngineSynth::Settle() {
  const float limit = std::max(settings_.idleRpm + 1, Finite(maxRpm, 7000));
  rpm_ = std::clamp(Finite(target_.rpm, 0), settings_.idleRpm, limit * 1.1f);
  load_ = std::clamp(Finite(target_.load, 0), 0.0f, 1.0f);
  speed_ = std::fabs(Finite(target_.speed, 0));
  shift_ = target_.shifting ? 1.0f : 0.0f;
  reverse_ = target_.reversing ? 1.0f : 0.0f;
}

void EngineSynth::UpdateBlock() {
  const EngineVoiceSettings& s = settings_;
  const float limit = std::max(s.idleRpm + 1, Finite(maxRpm, 7000));
  const float rpmTarget = std::clamp(Finite(target_.rpm, 0), s.idleRpm, limit * 1.1f);
  // The throttle lifts for a gear change; the level is held through it and the dip is
  // shiftDip's alone, so a shift is heard as a shift and not as the sound cutting out.
  const float loadTarget = target_.shifting ? load_ : std::clamp(Finite(target_.load, 0), 0.0f, 1.0f);
  const float follow = Follow(s.smoothing, kBlock, sampleRate_);
  const float shiftFollow = Follow(std::clamp(s.shiftFade, 0.005f, 0.5f), kBlock, sampleRate_);
  rpm_ += (rpmTarget - rpm_) * follow;
  load_ += (loadTarget - load_) * follow;
  speed_ += (std::fabs(Finite(target_.speed, 0)) - speed_) * follow;
  shift_ += ((target_.shifting ? 1.0f : 0.0f) - shift_) * shiftFollow;
  reverse_ += ((target_.reversing ? 1.0f : 0.0f) - reverse_) * shiftFollow;

  // Tone weights: the upper tones grow with load; none above 0.45 x the sample rate.
  const double half = firingFrequency() / 2.0;
  float sum = 0;
  harmonics_ = 0;
  for (int k = 1; k <= 12; ++k) {
    if (half * k > 0.45 * sampleRate_) break;
    const float w = std::max(0.0f, s.halfOrders[k - 1]) * (1 + s.brightnessUnderLoad * load_ * k / 12.0f);
    weights_[k - 1] = w;
    sum += std::max(0.0f, s.halfOrders[k - 1]);
    harmonics_ = k;
  }
  const float norm = sum > 0 ? 1.0f / sum : 0.0f;
  for (int k = 0; k < harmonics_; ++k) weights_[k] *= norm;

  const float rpmNorm = std::clamp((rpm_ - s.idleRpm) / (limit - s.idleRpm), 0.0f, 1.2f);
  const float rise = std::max(0.0f, s.rpmLevelRise);
  const float offLoad = std::clamp(s.offLoadLevel, 0.0f, 1.0f);
  level_ = std::clamp(s.volume, 0.0f, 1.0f) * (offLoad + (1 - offLoad) * load_) * (1 + rise * rpmNorm) / (1 + rise) *
           (1 - std::clamp(s.shiftDip, 0.0f, 1.0f) * shift_);
  // Firing noise under load, and at idle the uneven chug of a slow engine off throttle.
  const float idleness = (1 - load_) * (1 - std::min(1.0f, rpmNorm)) * (1 - std::min(1.0f, rpmNorm));
  grit_ = std::clamp(s.gritUnderLoad, 0.0f, 1.0f) * load_ + std::clamp(s.idleGrit, 0.0f, 1.0f) * idleness;
  exhaustCut_ = 2 * std::sin(static_cast<float>(std::numbers::pi) * std::clamp(s.exhaustHz, 40.0f, 400.0f) / sampleRate_);

  const float top = std::max(1.0f, Finite(maxSpeed, 250));
  const float v = std::clamp(speed_ / top, 0.0f, 1.2f);
  wind_ = std::clamp(Finite(windVolume, 1), 0.0f, 1.0f) * std::clamp(s.windLevel, 0.0f, 1.0f) * v * v;
  windCut_ = 2 * std::sin(static_cast<float>(std::numbers::pi) * (300 + 1500 * v) / sampleRate_);
  whine_ = std::clamp(s.reverseWhineLevel, 0.0f, 1.0f) * reverse_ * std::min(1.0f, speed_ / 5);
}

void EngineSynth::Render(std::span<float> out) {
  const EngineVoiceSettings& s = settings_;
  const float drive = std::clamp(s.drive, 1.0f, 4.0f);
  const float roughness = std::clamp(s.roughness, 0.0f, 0.5f);
  const float exhaust = std::clamp(s.exhaustLevel, 0.0f, 1.0f);
  const float tick = std::clamp(s.mechanicalLevel, 0.0f, 0.3f);
  size_t i = 0;
  while (i < out.size()) {
    UpdateBlock();
    const double step = firingFrequency() / 2.0 / sampleRate_;
    const double whineStep = speed_ * s.reverseWhineHzPerSpeed / sampleRate_;
    const size_t end = std::min(out.size(), i + kBlock);
    for (; i < end; ++i) {
      phase_ += step;
      if (phase_ >= 1) {
        phase_ -= 1;
        cycleGain_ = 1 + roughness * Noise();  // a new engine cycle
      }
      // sin(kx) for k = 1.. by the Chebyshev recurrence: one sin and one cos per sample.
      const double x = kTwoPi * phase_;
      const float s1 = static_cast<float>(std::sin(x));
      const float c2 = 2 * static_cast<float>(std::cos(x));
      float prev = 0, cur = s1, tone = 0;
      for (int k = 0; k < harmonics_; ++k) {
        tone += weights_[k] * cur;
        const float next = c2 * cur - prev;
        prev = cur;
        cur = next;
      }
      // Noise bursts on each firing (twice per half-order period), darkened a little.
      const float c = 0.5f + 0.5f * static_cast<float>(std::cos(2 * x));
      const float pulse = c * c * c * c;
      gritLow_ += 0.35f * (Noise() - gritLow_);
      // Each firing is a sharp pressure pulse: it rings the exhaust and ticks the valves.
      const float firing = pulse * pulse * pulse * pulse * (1 + 0.4f * gritLow_);
      exhaustLow_ += exhaustCut_ * exhaustBand_;
      exhaustBand_ += exhaustCut_ * (firing - exhaustLow_ - exhaustBand_ * 1.2f);  // broad: a thud, not a note
      const float bright = Noise();
      tickLow_ += 0.5f * (bright - tickLow_);
      const float valves = (bright - tickLow_) * pulse * pulse * tick;
      const float engine = Saturate(cycleGain_ * tone + grit_ * pulse * gritLow_ * 2 + exhaust * exhaustBand_, drive) + valves;

      // Wind: band-limited noise that brightens with speed.
      windLow_ += windCut_ * windBand_;
      const float high = Noise() - windLow_ - windBand_ * 0.7f;
      windBand_ += windCut_ * high;

      float sample = level_ * engine + wind_ * windBand_ * 0.5f;
      if (whine_ > 0) {
        whinePhase_ += whineStep;
        whinePhase_ -= std::floor(whinePhase_);
        sample += whine_ * static_cast<float>(std::sin(kTwoPi * whinePhase_));
      }
      out[i] = std::clamp(sample, -1.0f, 1.0f);
    }
  }
}

}  // namespace tv
