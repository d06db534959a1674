#include "platform/audio/CrashClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Xorshift.h"

namespace tv {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

class Dice {
 public:
  explicit Dice(uint32_t seed) : bits_(seed * 2654435761u + 0x9e3779b9u) {}
  float Unit() { return bits_.Unit(); }  // 0..1
  float Range(float a, float b) { return a + (b - a) * Unit(); }
  float Signed() { return 2 * Unit() - 1; }

 private:
  Xorshift32 bits_;
};

struct Resonator {  // a two-pole band-pass, rung by what goes in
  float low = 0, band = 0, f = 0, damp = 0;
  void Tune(float hz, float q, int rate) {
    f = 2 * std::sin(std::numbers::pi_v<float> * std::min(hz, 0.2f * static_cast<float>(rate)) / static_cast<float>(rate));
    damp = 1 / q;
  }
  float Step(float in) {
    low += f * band;
    band += f * (in - low - damp * band);
    return band;
  }
};

float Smooth(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<AudioClip> MakeCrashClip(float strength, uint32_t seed, int rate) {
  strength = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.5f;
  Dice dice(seed);
  const float r = static_cast<float>(rate);
  const float seconds = 0.4f + 1.9f * strength;
  std::vector<float> s(static_cast<size_t>(seconds * r));

  // The body's thump: a low tone that drops as the panels give.
  const float thumpDecay = 9 - 4 * strength;
  float phase = 0;
  // Crumpling: grains of noise through the panels' resonances, most at the start,
  // more and for longer in a harder hit.
  const float crumpleTime = 0.12f + 0.7f * strength;
  const float grainsPerSecond = 40 + 220 * strength;
  std::array<Resonator, 6> panels;
  const float base = dice.Range(150, 230);
  const float ratios[6] = {1.0f, 1.58f, 2.31f, 3.17f, 4.43f, 5.9f};
  for (size_t k = 0; k < panels.size(); ++k) panels[k].Tune(base * ratios[k] * dice.Range(0.95f, 1.05f), 18 + 10 * dice.Unit(), rate);
  Resonator crunch, scrape, shatter;
  crunch.Tune(2200, 0.9f, rate);
  scrape.Tune(dice.Range(2400, 3200), 4, rate);
  shatter.Tune(6500, 0.7f, rate);
  float grain = 0;  // the current grain's level
  // Glass from a firm hit up: a shattering burst, then shards tinkling down.
  const float glass = Smooth(0.3f, 0.75f, strength);
  struct Shard {
    float at, hz, level, decay;
  };
  std::vector<Shard> shards;
  for (int i = 0, n = static_cast<int>(60 * glass); i < n; ++i)
    shards.push_back({0.02f - std::log(std::max(1e-4f, dice.Unit())) * 0.22f * (0.5f + strength), dice.Range(2800, 8500),
                      dice.Range(0.15f, 1.0f), dice.Range(50, 130)});
  std::sort(shards.begin(), shards.end(), [](const Shard& a, const Shard& b) { return a.at < b.at; });
  constexpr float kShardRing = 0.08f;  // s a shard is heard
  size_t firstShard = 0;

  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / r;
    phase += (38 + 90 * std::exp(-t * 12)) / r;
    const float thump = std::sin(kTwoPi * phase) * std::exp(-t * thumpDecay) * (0.7f + 0.5f * strength);

    if (t < crumpleTime && dice.Unit() < grainsPerSecond / r) grain = dice.Range(0.4f, 1.0f) * (1 - t / crumpleTime);
    grain *= 0.9985f;
    const float noise = dice.Signed();
    const float crumple = crunch.Step(noise) * grain;
    float ring = 0;
    for (Resonator& p : panels) ring += p.Step(crumple * 0.5f + (i == 0 ? 1.0f : 0.0f));
    const float metal = (crumple * 1.2f + ring * 0.35f) * (0.5f + 0.7f * strength);
    // A hard hit drags: a bright scrape that fades over the clip.
    const float drag = scrape.Step(noise) * strength * strength * 0.5f * std::exp(-t * 1.6f) * (0.6f + 0.4f * std::sin(kTwoPi * 11 * t));

    float breaking = 0;
    if (glass > 0) {
      breaking = shatter.Step(noise) * glass * 0.9f * std::exp(-t * 25);
      while (firstShard < shards.size() && t - shards[firstShard].at >= kShardRing) ++firstShard;
      for (size_t k = firstShard; k < shards.size() && shards[k].at <= t; ++k) {
        const Shard& sh = shards[k];
        const float u = t - sh.at;
        if (u < kShardRing) breaking += sh.level * glass * 0.35f * std::sin(kTwoPi * sh.hz * u) * std::exp(-u * sh.decay);
      }
    }
    s[i] = thump + metal + drag + breaking;
  }
  // Fade the last 50 ms so nothing is cut off mid-ring; louder peaks for harder hits.
  const size_t fade = std::min(s.size(), static_cast<size_t>(0.05f * r));
  for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  const float target = 0.45f + 0.5f * strength;
  if (peak > 0)
    for (float& v : s) v = std::tanh(v / peak * 1.3f) / std::tanh(1.3f) * target;
  return AudioClip::FromFloat("crash" + std::to_string(static_cast<int>(std::lround(strength * 100))), 1, rate, std::move(s));
}

}  // namespace tv
