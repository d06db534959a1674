// The engine-sound voice as the player hears it: rendered on the loopback device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/enginesound/EngineVoicePresets.h"

namespace tv::test {
namespace {

class EngineSound : public LoopbackFixture {
 protected:
  // Each call adds another car to the same scene, and voices that are alive together are heard
  // together.
  EngineSoundVoice& Voice(EngineVoiceSettings settings = FourCylinderVoice()) {
    SceneObject& car = scene().CreateObject("car");
    return car.AddComponent<EngineSoundVoice>(std::move(settings));
  }
  // Holds the inputs for a frame, lets the smoothing settle, then listens.
  std::vector<float> Listen(EngineSoundVoice& v, float rpm, float load, float speed = 0, double seconds = 0.7) {
    // The inputs stay on the voice until changed. The first 0.3 s of sound is thrown away, so the
    // glide from the previous values isn't measured.
    v.rpm = rpm;
    v.engineLoad = load;
    v.carSpeed = speed;
    Step();
    Render(0.3);
    return Render(seconds).Mono();
  }
};

TEST_F(EngineSound, PitchFollowsRevolutions) {
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    EngineSoundVoice& v = Voice(preset);
    const double low = DominantFrequency(Listen(v, 1500, 0.5f), rate(), 15, 2000);
    const double high = DominantFrequency(Listen(v, 3000, 0.5f), rate(), 15, 2000);
    // Comparing the ratio works for each preset without knowing its cylinder count: twice the
    // revolutions, twice the pitch.
    EXPECT_NEAR(high / low, 2.0, 0.1) << preset.name << ": " << low << " Hz -> " << high << " Hz";
    // Has to go before the next preset is built, or both would sound in one recording.
    scene().DestroyImmediate(v.gameObject());
  }
}

TEST_F(EngineSound, FourCylinderSingsAtItsFiringFrequency) {
  EngineSoundVoice& v = Voice(FourCylinderVoice());
  // Four-stroke four: two firings per revolution.
  EXPECT_NEAR(DominantFrequency(Listen(v, 1500, 0.5f), rate(), 15, 2000), 50, 2);
  // 3000 / 60 = 50 revolutions per second, times two firings gives 100 Hz.
  EXPECT_NEAR(DominantFrequency(Listen(v, 3000, 0.5f), rate(), 15, 2000), 100, 3);
}

TEST_F(EngineSound, LouderUnderLoad) {
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    EngineSoundVoice& v = Voice(preset);
    const double coasting = Rms(Listen(v, 3000, 0));
    const double pulling = Rms(Listen(v, 3000, 1));
    // Without this floor a silent coasting voice would pass the ratio test below.
    EXPECT_GT(coasting, 0.01) << preset.name;
    EXPECT_GT(pulling, 1.5 * coasting) << preset.name;
    scene().DestroyImmediate(v.gameObject());
  }
}

TEST_F(EngineSound, GearChangeDipsTheLevel) {
  EngineSoundVoice& v = Voice();
  const double steady = Rms(Listen(v, 4000, 1));
  // Revolutions and load stay the same throughout, so the flag alone accounts for the dip. The
  // level must come back once it is cleared.
  v.shifting = true;
  const double shifting = Rms(Listen(v, 4000, 1));
  EXPECT_LT(shifting, 0.6 * steady);
  v.shifting = false;
  EXPECT_NEAR(Rms(Listen(v, 4000, 1)) / steady, 1.0, 0.1);
}

TEST_F(EngineSound, WindRisesWithSpeed) {
  EngineSoundVoice& v = Voice();
  // At 900 revolutions the four fires at 30 Hz, far below this band, so what grows here is mostly
  // wind.
  auto airy = [&](float speed) { return BandEnergy(Listen(v, 900, 0, speed), rate(), 500, 4000); };
  const double still = airy(0), half = airy(125), top = airy(250);
  EXPECT_GT(half, 3 * still);
  EXPECT_GT(top, 2 * half);
  v.windNoiseVolume = 0;
  // The same speed with the wind turned off shows that the energy came from it.
  EXPECT_LT(airy(250), 0.1 * top);
}

TEST_F(EngineSound, ReversingAddsAWhineThatFollowsSpeed) {
  EngineSoundVoice& v = Voice();
  v.reversing = true;
  const float speed = 10;  // whine at 40 Hz per speed unit
  const auto s = Listen(v, 1200, 0.3f, speed);
  // 10 × 40 = 400 Hz. The search starts at 250 Hz to stay clear of the engine, which fires at 40
  // Hz here.
  EXPECT_NEAR(DominantFrequency(s, rate(), 250, 2000), speed * FourCylinderVoice().reverseWhineHzPerSpeed, 3);
  v.reversing = false;
  const auto forward = Listen(v, 1200, 0.3f, speed);
  EXPECT_LT(BandEnergy(forward, rate(), 390, 410), 0.1 * BandEnergy(s, rate(), 390, 410));
}

TEST_F(EngineSound, VolumeAndEnablingControlTheVoice) {
  EngineSoundVoice& v = Voice();
  const double full = Rms(Listen(v, 2500, 0.5f));
  v.masterVolume = 0.5f;
  EXPECT_NEAR(Rms(Listen(v, 2500, 0.5f)) / full, 0.5, 0.05);

  v.enabled(false);
  EXPECT_FALSE(v.source()->isPlaying());
  // Exactly zero, as a stopped source adds nothing to the mix.
  EXPECT_EQ(Rms(Listen(v, 2500, 0.5f)), 0.0);
  v.enabled(true);
  EXPECT_TRUE(v.source()->isPlaying());
  // The master volume is still 0.5, so this asks only for audible sound, not for the full level.
  EXPECT_GT(Rms(Listen(v, 2500, 0.5f)), 0.01);
}

TEST_F(EngineSound, DestroyingTheVoiceLeavesItsSourceSilentAndSafe) {
  EngineSoundVoice& v = Voice();
  Listen(v, 2000, 0.5f);
  // Fetched while the voice still exists. The source is a component of its own and outlives it.
  AudioSource* source = v.source();
  scene().Destroy(v);
  // Destruction waits for the end of the frame, and by then the voice must have taken its stream
  // off the source.
  Step();
  EXPECT_FALSE(source->hasStream());
  EXPECT_EQ(Rms(Render(0.1).Mono()), 0.0);
}

TEST(EngineSynthDsp, BadInputsGiveBoundedFiniteSamples) {
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    // One synth goes through all the cases, so a NaN that got into its running state would show in
    // later ones as well.
    EngineSynth synth(preset, 48000);
    std::vector<float> out(4800);
    const EngineSoundInputs cases[] = {
        {NAN, NAN, NAN, false, false}, {1e9f, 50, -1e9f, true, true}, {-100, -1, 0, false, false}, {0, 1, INFINITY, true, false}};
    for (const EngineSoundInputs& in : cases) {
      synth.SetInputs(in);
      synth.Render(out);
      for (float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1) << preset.name;
      // The pitch never falls below idle, whatever the input. Idle revolutions per second times
      // half the cylinders is the lowest firing rate, so 900 with four cylinders would give 30 Hz.
      EXPECT_GE(synth.firingFrequency(), preset.idleRpm / 60 * preset.cylinders / 2 - 1e-3f) << preset.name;
    }
  }
}

}  // namespace
}  // namespace tv::test
