// Clips from samples, and the sounds made in code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/CrashClip.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/base/Log.h"

namespace tv {
namespace {

// Two channels turn the six values into three frames, and the length is counted in frames: 3 /
// 22050 s, not 6 / 22050. The expected values fit a divisor of 32768: 16384 gives 0.5, -32768
// gives exactly -1, and 32767 stays just under 1.
TEST(AudioClip, Pcm16IsScaledToUnitRange) {
  const int16_t pcm[] = {0, 16384, -32768, 32767, 1, -1};
  auto clip = AudioClip::FromPcm16("stereo", 2, 22050, pcm);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 3u);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050);
  EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
  EXPECT_LT(clip->samples()[3], 1.0f);
}

TEST(AudioClip, FloatSamplesAreMadeSafe) {
  // Finite values are clamped to the nearer limit, but NaN and infinity both become 0, so an
  // infinite sample ends as silence and not as full scale.
  auto clip = AudioClip::FromFloat("f", 1, 48000, {2.0f, -3.0f, NAN, INFINITY, 0.25f});
  ASSERT_TRUE(clip);
  const std::vector<float> got(clip->samples().begin(), clip->samples().end());
  // NaN never equals itself, so one left in the clip would fail this comparison too.
  EXPECT_EQ(got, (std::vector<float>{1, -1, 0, 0, 0.25f}));
}

TEST(AudioClip, BadFormatsAreRefusedWithAnError) {
  struct Case {
    int channels, rate;
    size_t samples;
  } cases[] = {{0, 48000, 4}, {3, 48000, 6}, {1, 0, 4}, {1, -44100, 4}, {1, 400000, 4}, {2, 48000, 5}};
  // Each row breaks one rule. Six samples divide evenly into three channels, so that row is
  // refused for its channel count alone; five samples in stereo would leave half a frame.
  for (const Case& c : cases) {
    const uint64_t mark = Log::Mark();
    EXPECT_FALSE(AudioClip::FromFloat("bad", c.channels, c.rate, std::vector<float>(c.samples)))
        << c.channels << " ch " << c.rate << " Hz " << c.samples;
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Error), 1u);
  }
}

TEST(ProceduralClips, AreAudibleBoundedAndRepeatable) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AudioClip>(uint32_t)> make;
    float minSeconds, maxSeconds;
  } cases[] = {
      {"click", [](uint32_t) { return MakeClickClip(); }, 0.01f, 0.1f},
      {"whoosh", [](uint32_t seed) { return MakeWhooshClip(seed); }, 0.5f, 1.5f},
      {"crash", [](uint32_t seed) { return MakeCrashClip(0.5f, seed); }, 0.3f, 2.5f},
      {"rain", [](uint32_t seed) { return MakeRainClip(seed); }, 1.0f, 3.0f},
      {"wind", [](uint32_t seed) { return MakeWindClip(seed); }, 2.0f, 5.0f},
  };
  for (const Case& c : cases) {
    // Two clips from one seed must match sample for sample. The click takes no seed and has to
    // repeat by itself.
    auto a = c.make(7), b = c.make(7);
    ASSERT_TRUE(a && b) << c.name;
    EXPECT_EQ(a->channels(), 1) << c.name;
    EXPECT_GE(a->length(), c.minSeconds) << c.name;
    EXPECT_LE(a->length(), c.maxSeconds) << c.name;
    double sum = 0;
    float peak = 0;
    for (float v : a->samples()) {
      sum += v * v;
      peak = std::max(peak, std::fabs(v));
    }
    // Dividing by frames gives the mean square only because the clip is mono, as expected above.
    EXPECT_GT(std::sqrt(sum / a->frames()), 0.02) << c.name;
    EXPECT_LE(peak, 1.0f) << c.name;
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin())) << c.name;
  }
}

// A knock is short and soft, a hit at speed long and loud with breaking glass.
TEST(ProceduralClips, CrashesGrowWithTheHit) {
  struct Figures {
    float seconds;
    double energy;  // sum of squares
    double glass;   // share of the energy above 4.5 kHz, where metal and the thump have little
    double ringing; // energy after the first 300 ms (panels ringing, glass falling)
  };
  // The seed is fixed, so the figures of two calls differ through the strength alone.
  auto measure = [](float strength) {
    auto clip = MakeCrashClip(strength, 3);
    const auto s = clip->samples();
    Figures f{clip->length(), 0, 0, 0};
    float low = 0, high = 0;
    double above = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      f.energy += static_cast<double>(s[i]) * s[i];
      if (i > static_cast<size_t>(0.3f * clip->sampleRate())) f.ringing += static_cast<double>(s[i]) * s[i];
      // A plain two-pole high-pass at about 4.5 kHz.
      low += 0.45f * (s[i] - low);
      // What the smoothed value has not yet followed is the high part. When the input jumps from 0
      // to 1, low becomes 0.45 and high 0.55, then 0.3025 a sample later, so slow movement fades
      // out of the sum.
      high = s[i] - low;
      above += static_cast<double>(high) * high;
    }
    // As a share, this does not depend on loudness: doubling every sample multiplies both sums by
    // four.
    f.glass = above / f.energy;
    return f;
  };
  const float strengths[] = {0.3f, 0.55f, 0.8f, 1.0f};
  Figures before = measure(0.1f);
  for (float strength : strengths) {
    SCOPED_TRACE(strength);
    const Figures f = measure(strength);
    EXPECT_GT(f.seconds, before.seconds);
    EXPECT_GT(f.energy, 1.2 * before.energy) << "louder";
    EXPECT_GT(f.ringing, before.ringing);
    // Each hit is compared with the next weaker one, so growth has to hold at every step; over
    // four steps the energy more than doubles (1.2^4 is about 2.07).
    before = f;
  }
  EXPECT_LT(measure(0.1f).seconds, 0.7f) << "a knock is short";
  EXPECT_GT(measure(1.0f).seconds, 2.0f) << "a hit at speed is long";
  EXPECT_GT(measure(1.0f).glass, 3 * measure(0.1f).glass) << "glass breaks in a hard hit";
}

TEST(ProceduralClips, LoopingClipsJoinWithoutAClick) {
  for (auto clip : {MakeRainClip(3), MakeWindClip(3)}) {
    const auto s = clip->samples();
    // The jump from the last sample back to the first is no bigger than a usual step.
    double step = 0;
    for (size_t i = 1; i < s.size(); ++i) step += std::fabs(s[i] - s[i - 1]);
    step /= static_cast<double>(s.size() - 1);
    // The limit scales with the clip's own roughness: a mean step of 0.01 allows a jump of 0.08.
    // The constant keeps the limit above zero for a very smooth clip.
    EXPECT_LT(std::fabs(s.front() - s.back()), 6 * step + 0.02) << clip->name();
  }
}

}  // namespace
}  // namespace tv
