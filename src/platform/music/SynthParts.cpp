/*
 * Renders the synth's sound sources one sample per call. Oscillators read the current phase and
 * then advance it, so a second call is already the next sample. A filter needs Set before Process,
 * whose three outputs are then read separately. The drums run on the seconds since their hit and
 * fall silent past a fixed time.
 */
#include "platform/music/SynthParts.h"

#include <algorithm>
#include <numbers>

namespace tv::music {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The correction that takes the step out of a naive saw near its jump.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float Frac(float x) { return x - std::floor(x); }

}  // namespace

float Oscillator::Saw(float dt) {
  // At phase 0 the naive value is -1 and the correction adds 1, so the output is 0, halfway
  // through the jump.
  const float out = 2 * phase_ - 1 - PolyBlep(phase_, dt);
  Advance(dt);
  return out;
}

float Oscillator::Pulse(float dt, float width) {
  // The pulse rises at phase 0 and falls at width, hence the opposite signs; the shifted phase is
  // 0 where it falls.
  const float out = (phase_ < width ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(Frac(phase_ - width + 1), dt);
  Advance(dt);
  return out;
}

float Oscillator::Triangle(float dt) {
  const float out = 4 * std::fabs(phase_ - 0.5f) - 1;
  Advance(dt);
  return out;
}

float Oscillator::Sine(float dt) {
  const float out = std::sin(kTwoPi * phase_);
  Advance(dt);
  return out;
}

void Envelope::Start(const EnvelopeShape& s, int rate) {
  const float r = static_cast<float>(rate);
  // The attack slope is fixed, so a retrigger from level 0.5 reaches the top in half the attack
  // time.
  attackStep_ = 1.0f / std::max(1.0f, s.attack * r);
  decayCoef_ = std::exp(-1.0f / std::max(1.0f, s.decay * r / 4));  // about -35 dB over `decay`
  releaseCoef_ = std::exp(-1.0f / std::max(1.0f, s.release * r / 4));
  sustain_ = std::clamp(s.sustain, 0.0f, 1.0f);
  stage_ = Stage::Attack;
}

void Envelope::Release() {
  if (stage_ != Stage::Idle) stage_ = Stage::Release;
}

float Envelope::Next() {
  switch (stage_) {
    case Stage::Idle: return 0;
    case Stage::Attack:
      level_ += attackStep_;
      if (level_ >= 1) level_ = 1, stage_ = Stage::Decay;
      break;
    case Stage::Decay:
      level_ = sustain_ + (level_ - sustain_) * decayCoef_;
      if (sustain_ == 0 && level_ < 1e-4f) level_ = 0, stage_ = Stage::Idle;  // a pluck has died away
      break;
    case Stage::Release:
      level_ *= releaseCoef_;
      // The exponential only approaches 0, so it is cut at 1e-4; from full level that takes about
      // 2.3 times the release time.
      if (level_ < 1e-4f) level_ = 0, stage_ = Stage::Idle;
      break;
  }
  return level_;
}

void Filter::Set(float hz, float q, int rate) {
  // tan runs to infinity at half the sample rate, so the cut-off stops short of it, at 21600 Hz
  // for 48000.
  const float f = std::clamp(hz, 10.0f, 0.45f * static_cast<float>(rate));
  const float g = std::tan(std::numbers::pi_v<float> * f / static_cast<float>(rate));
  k_ = 1.0f / std::max(0.1f, q);
  a1_ = 1.0f / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void Filter::Process(float in) {
  const float v3 = in - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low_ = v2;
  band_ = v1;
  high_ = in - k_ * v1 - v2;
}

float Kick::Next(int rate) {
  if (t_ > 0.6f) return 0;
  const float hz = 46 + 120 * std::exp(-t_ * 32);  // the beater's snap falls into the drum's note
  const float body = osc_.Sine(hz / static_cast<float>(rate)) * std::exp(-t_ * 7.5f);
  const float click = noise_.Next() * std::exp(-t_ * 600) * 0.25f;
  t_ += 1.0f / static_cast<float>(rate);
  // Velocity scales after the tanh, so a softer hit keeps the same saturation.
  return velocity_ * std::tanh(1.6f * (body + click));
}

float Snare::Next(int rate) {
  // Set once, at the first call's rate, so later calls must pass the same one.
  if (!set_) body_.Set(2200, 0.7f, rate), set_ = true;
  if (t_ > 0.5f) return 0;
  const float tone = osc_.Triangle(190.0f / static_cast<float>(rate)) * std::exp(-t_ * 28) * 0.6f;
  body_.Process(noise_.Next());
  const float rattle = (body_.band() + 0.3f * body_.high()) * std::exp(-t_ * 16);
  t_ += 1.0f / static_cast<float>(rate);
  return velocity_ * (tone + rattle);
}

float HiHat::Next(int rate) {
  if (!set_) hiss_.Set(7500, 0.9f, rate), set_ = true;
  if (t_ > 0.8f) return 0;
  hiss_.Process(noise_.Next());
  const float out = (hiss_.high() * 0.6f + hiss_.band() * 0.4f) * std::exp(-t_ * decay_);
  t_ += 1.0f / static_cast<float>(rate);
  return velocity_ * out;
}

}  // namespace tv::music
