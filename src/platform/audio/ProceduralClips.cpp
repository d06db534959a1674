/*
 * Each generator fills a buffer sample by sample, all but the click from seeded noise through a
 * band-pass, and hands it to Finish, which sets the peak and wraps the samples as a mono clip. The
 * looping sounds are made longer by a fade, and MakeLoopable folds that tail into the head first,
 * so the peak is measured on the final samples.
 */
#include "platform/audio/ProceduralClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Xorshift.h"

namespace tv {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A clip's noise, from its own generator.
Xorshift32 ClipNoise(uint32_t seed) { return Xorshift32(seed * 2654435761u + 1u); }

// State-variable band-pass, stable for cut-offs well below the Nyquist rate.
struct BandPass {
  float low = 0, band = 0;
  float Step(float in, float hz, float q, int rate) {
    // The cap at a fifth of the rate keeps f below about 1.18: at 48000 Hz, a request for 12000 Hz
    // runs as 9600.
    const float f = 2 * std::sin(std::numbers::pi_v<float> * std::min(hz, rate * 0.2f) / rate);
    low += f * band;
    const float high = in - low - band / q;
    band += f * high;
    return band;
  }
};

std::shared_ptr<AudioClip> Finish(const char* name, int rate, std::vector<float> s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // A silent clip has no peak to divide by and stays as it is.
  if (m > 0)
    for (float& v : s) v *= peak / m;
  return AudioClip::FromFloat(name, 1, rate, std::move(s));
}

// Cross-fades the tail over the head so the clip loops without a click.
void MakeLoopable(std::vector<float>& s, size_t fade) {
  fade = std::min(fade, s.size() / 2);
  const size_t n = s.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the result is s[n] alone, the sample that followed s[n - 1], so jumping from the
    // end to the start continues the original run.
    s[i] = s[i] * t + s[n + i] * (1 - t);
  }
  s.resize(n);
}

size_t Frames(float seconds, int rate) { return static_cast<size_t>(seconds * static_cast<float>(rate)); }

}  // namespace

std::shared_ptr<AudioClip> MakeClickClip(int rate) {
  std::vector<float> s(Frames(0.04f, rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    const float tick = t < 0.002f ? 1 - t / 0.002f : 0;
    s[i] = 0.6f * tick + std::sin(kTwoPi * 2200 * t) * std::exp(-t * 120);
  }
  return Finish("click", rate, std::move(s), 0.8f);
}

std::shared_ptr<AudioClip> MakeWhooshClip(uint32_t seed, int rate) {
  Xorshift32 noise = ClipNoise(seed);
  BandPass bp;
  const float length = 0.9f;
  std::vector<float> s(Frames(length, rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(s.size());  // 0..1
    // A quarter of the way in, sweep is 0.71, which gives half loudness and about 1860 Hz; the
    // middle reaches 2500 Hz.
    const float sweep = std::sin(std::numbers::pi_v<float> * x);            // up then down
    const float envelope = std::pow(sweep, 2.0f);
    s[i] = envelope * bp.Step(noise.Signed(), 300 + 2200 * sweep, 1.5f, rate);
  }
  return Finish("whoosh", rate, std::move(s), 0.9f);
}

std::shared_ptr<AudioClip> MakeRainClip(uint32_t seed, int rate) {
  Xorshift32 noise = ClipNoise(seed);
  BandPass hiss;
  const size_t fade = Frames(0.1f, rate);
  std::vector<float> s(Frames(2.0f, rate) + fade);
  float drop = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // About 2 draws in 1000 pass, some 96 drops a second at 48000 Hz. The second draw sets
    // strength and sign; reordering the draws changes the clip for a given seed.
    if (noise.Signed() > 0.996f) drop = noise.Signed();  // a drop lands
    drop *= 0.93f;
    s[i] = 0.35f * hiss.Step(noise.Signed(), 4000, 0.7f, rate) + drop;
  }
  MakeLoopable(s, fade);
  return Finish("rain", rate, std::move(s), 0.6f);
}

std::shared_ptr<AudioClip> MakeWindClip(uint32_t seed, int rate) {
  Xorshift32 noise = ClipNoise(seed);
  BandPass body;
  const size_t fade = Frames(0.3f, rate);
  const float length = 4.0f;
  std::vector<float> s(Frames(length, rate) + fade);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // The period equals the loop length, so the tail after 4 s has the same swell as the head it
    // fades into.
    const float swell = 0.65f + 0.35f * std::sin(kTwoPi * t / length);  // one swell per loop
    s[i] = swell * body.Step(noise.Signed(), 250 + 200 * swell, 2.0f, rate);
  }
  MakeLoopable(s, fade);
  return Finish("wind", rate, std::move(s), 0.6f);
}

}  // namespace tv
