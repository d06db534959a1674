// What the mixer actually renders on the loopback device for the source settings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Scene.h"

namespace tv::test {
namespace {

// Renders real sound from the mixer and measures it, to show that source and listener settings
// change what is heard. Generated tones play through a source; a frame step passes its settings to
// the voice, a short render is thrown away while the gain settles, and the next one is measured
// for level, pitch or band energy. Many checks compare with a reference render and not a fixed
// level, so they don't depend on the mixer's overall gain.
std::shared_ptr<AudioClip> Tones(std::initializer_list<double> hz, double seconds = 1.0, int rate = 48000) {
  // The samples start at zero and the tones are added up. Each gets an equal share of 0.4, so two
  // tones have 0.2 each and the sum can't clip.
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    for (double f : hz) s[i] += static_cast<float>(0.4 / hz.size() * std::sin(2 * std::numbers::pi * f * i / rate));
  return AudioClip::FromFloat("tones", 1, rate, std::move(s));
}

class RenderedMix : public LoopbackFixture {
 protected:
  // A looping 2D source playing `clip`, started and synced by one frame.
  AudioSource& Looping(std::shared_ptr<AudioClip> clip, const char* name = "source") {
    AudioSource& s = scene().CreateObject(name).AddComponent<AudioSource>();
    s.playOnAwake = false;
    // The default one-second tones loop without a jump, because a whole number of hertz fits a
    // whole number of cycles: 440 in 48000 samples.
    s.loop = true;
    s.clip = std::move(clip);
    return s;
  }
  // Plays, measures and stops again, so that consecutive calls are independent and can be divided
  // by one another.
  double RmsOf(AudioSource& s, double seconds = 0.25) {
    s.Play();
    Step();
    Render(0.02);  // past the mixer's gain ramp
    const double r = Rms(Render(seconds).Mono());
    s.Stop();
    Step();
    return r;
  }
};

TEST_F(RenderedMix, VolumeScalesAmplitude) {
  AudioSource& s = Looping(Tones({440}));
  s.volume = 1;
  const double full = RmsOf(s);
  ASSERT_GT(full, 0.05);
  for (float v : {0.5f, 0.25f, 0.0f}) {
    s.volume = v;
    EXPECT_NEAR(RmsOf(s) / full, v, 0.01) << "volume " << v;
  }
}

TEST_F(RenderedMix, MasterVolumeScalesEverythingAndZeroIsSilence) {
  AudioSource& s = Looping(Tones({440}));
  const double full = RmsOf(s);
  AudioListener::SetVolume(engine(), 0.5f);
  EXPECT_NEAR(RmsOf(s) / full, 0.5, 0.01);
  AudioListener::SetVolume(engine(), 0);
  // Exact zero is expected: at master volume 0 no residue of the gain ramp may be left in the
  // measured part.
  EXPECT_EQ(RmsOf(s), 0.0);
  EXPECT_EQ(AudioListener::Volume(engine()), 0.0f);
}

TEST_F(RenderedMix, PanMovesEnergyBetweenChannels) {
  AudioSource& s = Looping(Tones({440}));
  struct Case {
    float pan;
    int louder;  // -1 left, 0 even, 1 right
  } cases[] = {{-1, -1}, {-0.5f, -1}, {0, 0}, {0.5f, 1}, {1, 1}};
  for (const Case& c : cases) {
    s.panStereo = c.pan;
    s.Play();
    Step();
    Render(0.02);
    const Stereo out = Render(0.2);
    const double l = Rms(out.left), r = Rms(out.right);
    if (c.louder == 0) {
      EXPECT_NEAR(l / r, 1.0, 0.01) << "pan " << c.pan;
    } else if (c.louder < 0) {
      EXPECT_GT(l, 1.5 * r) << "pan " << c.pan;
    } else {
      EXPECT_GT(r, 1.5 * l) << "pan " << c.pan;
    }
    // At either end of the pan range the far channel must be almost silent, under 5 percent of the
    // near one; at half pan a ratio of 1.5 is enough.
    if (std::fabs(c.pan) == 1) {
      EXPECT_LT(std::min(l, r), 0.05 * std::max(l, r)) << "pan " << c.pan;
    }
  }
}

TEST_F(RenderedMix, PitchTwoDoublesTheFrequency) {
  AudioSource& s = Looping(Tones({440}));
  s.Play();
  Step();
  Render(0.02);
  // At 48000 Hz, 0.7 s is 33600 samples, just over the 32768 that the spectrum can use. Its bins
  // are then about 1.5 Hz wide, fine enough for a tolerance of 3 Hz.
  EXPECT_NEAR(DominantFrequency(Render(0.7).Mono(), rate(), 50, 5000), 440, 3);
  // The pitch changes while the voice is playing, so it needs a step to arrive and a short render
  // to settle.
  s.pitch = 2;
  Step();
  Render(0.05);
  EXPECT_NEAR(DominantFrequency(Render(0.7).Mono(), rate(), 50, 5000), 880, 5);
}

TEST_F(RenderedMix, StoppedAndDisabledSourcesAreSilent) {
  AudioSource& s = Looping(Tones({440}));
  s.Play();
  Step();
  ASSERT_GT(Rms(Render(0.1).Mono()), 0.05);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  // The source counts as stopped at once, but the mixer may need a moment to fade out, so the
  // first 10 ms are not judged.
  Render(0.01);
  EXPECT_EQ(Rms(Render(0.1).Mono()), 0.0);

  s.Play();
  Step();
  ASSERT_GT(Rms(Render(0.1).Mono()), 0.05);
  s.gameObject().SetActive(false);
  Step();
  Render(0.01);
  EXPECT_EQ(Rms(Render(0.1).Mono()), 0.0);
  EXPECT_EQ(audio().voicesInUse(), 0);
}

TEST_F(RenderedMix, OneShotEndsAndFreesItsVoice) {
  AudioSource& s = scene().CreateObject("ui").AddComponent<AudioSource>();
  s.playOnAwake = false;
  const auto blip = Tones({1000}, 0.1);
  s.PlayOneShot(blip, 1);
  s.PlayOneShot(blip, 0.5f);  // overlapping one-shots take a voice each
  Step();
  EXPECT_EQ(audio().voicesInUse(), 2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(Rms(Render(0.08).Mono()), 0.05);
  // The renders add up to 0.18 s, past the end of the 0.1 s clips. The source then reports that it
  // has stopped without another frame, while the voice count is checked after one.
  Render(0.1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Rms(Render(0.05).Mono()), 0.0);
  Step();
  EXPECT_EQ(audio().voicesInUse(), 0);
}

TEST_F(RenderedMix, OneShotVolumeScaleMultipliesSourceVolume) {
  AudioSource& s = scene().CreateObject("ui").AddComponent<AudioSource>();
  s.playOnAwake = false;
  s.volume = 0.5f;
  // Half a second outlasts the 0.22 s rendered for each measurement, so the clip can't run out
  // midway.
  const auto tone = Tones({440}, 0.5);
  auto measure = [&](float scale) {
    s.PlayOneShot(tone, scale);
    Step();
    Render(0.02);
    const double r = Rms(Render(0.2).Mono());
    s.Stop();
    return r;
  };
  const double half = measure(1);
  // The scale multiplies the source's 0.5: the second measurement plays at 0.25, half as loud as
  // the first. Had the scale replaced the volume, the two would be equally loud.
  EXPECT_NEAR(measure(0.5f) / half, 0.5, 0.01);
}

TEST_F(RenderedMix, LowPassRemovesHighsAndHighPassRemovesLows) {
  // One tone lies far below both cutoffs and the other far above, so each filter should remove one
  // and leave the other nearly whole.
  AudioSource& s = Looping(Tones({100, 12000}));
  auto bands = [&]() {
    s.Play();
    Step();
    Render(0.05);
    const auto mono = Render(0.7).Mono();
    s.Stop();
    Step();
    return std::pair{BandEnergy(mono, rate(), 80, 120), BandEnergy(mono, rate(), 11900, 12100)};
  };
  const auto [low0, high0] = bands();

  auto& lp = s.gameObject().AddComponent<LowPassFilter>();
  lp.cutoffFrequency = 1000;
  const auto [low1, high1] = bands();
  EXPECT_GT(low1, 0.8 * low0);
  EXPECT_LT(high1, 0.01 * high0);  // at least 20 dB down

  lp.enabled(false);  // a disabled filter is bypassed
  const auto [low2, high2] = bands();
  EXPECT_NEAR(high2 / high0, 1.0, 0.05);

  auto& hp = s.gameObject().AddComponent<HighPassFilter>();
  hp.cutoffFrequency = 2000;
  // The low-pass is still attached but disabled, so this measures the high-pass alone.
  const auto [low3, high3] = bands();
  EXPECT_LT(low3, 0.1 * low0);
  EXPECT_GT(high3, 0.8 * high0);
}

TEST_F(RenderedMix, SpatialSourcesFollowTheListener) {
  SceneObject& ears = scene().CreateObject("car");
  ears.AddComponent<AudioListener>();
  AudioSource& s = Looping(Tones({440}), "horn");
  s.spatial = true;
  s.minDistance = 1;
  auto measure = [&]() {
    s.Play();
    Step();
    Render(0.03);
    const Stereo out = Render(0.2);
    return std::pair{Rms(out.left), Rms(out.right)};
  };
  s.transform().position({5, 0, 0});  // to the listener's right
  const auto [l1, r1] = measure();
  EXPECT_GT(r1, 2 * l1);

  ears.transform().eulerAngles({0, 180, 0});  // turned round: now on the left
  const auto [l2, r2] = measure();
  EXPECT_GT(l2, 2 * r2);

  ears.transform().eulerAngles({0, 0, 0});
  s.transform().position({0, 0, 4});  // ahead, four times the reference distance
  const auto [l3, r3] = measure();
  EXPECT_NEAR(l3 / r3, 1.0, 0.02);
  s.transform().position({0, 0, 1});
  const auto [l4, r4] = measure();
  // At distance 1, equal to minDistance, the source has its full level; at 4 the gain is 1/4,
  // hence 0.25.
  EXPECT_NEAR((l3 + r3) / (l4 + r4), 0.25, 0.02);  // inverse-distance fall-off
}

TEST_F(RenderedMix, StreamedVoicePlaysWithoutGaps) {
  AudioSource& s = scene().CreateObject("engine").AddComponent<AudioSource>();
  s.playOnAwake = false;
  double phase = 0;
  int calls = 0;
  // The phase is captured by reference and carries over between calls, so the sine runs on
  // smoothly from one buffer to the next. Both captured variables must outlive the playing voice.
  s.SetStream([&](std::span<float> out) {
    ++calls;
    for (float& v : out) {
      v = static_cast<float>(0.3 * std::sin(phase));
      phase += 2 * std::numbers::pi * 1000 / 48000;
    }
  });
  s.Play();
  Step();
  const auto mono = Render(1.0).Mono();
  EXPECT_GT(calls, 40);  // fed while the mix ran, not only once per frame
  EXPECT_NEAR(DominantFrequency(mono, rate(), 50, 5000), 1000, 3);
  // Every 5 ms window carries the tone: an underrun would leave a silent hole.
  const size_t window = 240;
  // Each window holds five full cycles of the 1000 Hz tone, so its level doesn't depend on where
  // it begins. A sine of amplitude 0.3 has an RMS of about 0.21, well above the limit of 0.1. The
  // first two windows are skipped to let the voice start.
  for (size_t at = 2 * window; at + window <= mono.size(); at += window) {
    const std::vector<float> w(mono.begin() + at, mono.begin() + at + window);
    ASSERT_GT(Rms(w), 0.1) << "silent at sample " << at;
  }
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  Render(0.01);
  EXPECT_EQ(Rms(Render(0.05).Mono()), 0.0);
}

TEST_F(RenderedMix, PlayOnAwakeStartsWhenEnabled) {
  SceneObject& o = scene().CreateObject("rain", nullptr, false);
  AudioSource& s = o.AddComponent<AudioSource>();
  // The clip is assigned while the object is inactive, so it is in place when activation starts
  // the source without a call to Play.
  s.clip = Tones({440});
  s.loop = true;
  Step();
  EXPECT_FALSE(s.isPlaying());
  o.SetActive(true);
  Step();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(Rms(Render(0.1).Mono()), 0.05);
}

}  // namespace
}  // namespace tv::test
