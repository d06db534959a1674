// The engine-sound voice as the player hears it: rendered on the loopback device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/enginesound/EngineVoicePresets.h"
#include "platform/enginesound/TyreSoundVoice.h"

namespace tv::test {
namespace {

// Renders engine and tyre sounds and judges them by measurement: level by Rms, pitch by
// DominantFrequency, tone by BandEnergy. The EngineSound tests go through scene components and the
// loopback device, while the Dsp tests drive the synths directly. Listen sets the voice's inputs,
// steps a frame so that they are taken up, throws away 0.3 s while the smoothing settles and
// returns what follows. The inputs stay set on the voice, so a later Listen starts from the state
// the last one left.
class EngineSound : public LoopbackFixture {
 protected:
  EngineSoundVoice& Voice(EngineVoiceSettings settings = FourCylinderVoice()) {
    SceneObject& car = scene().CreateObject("car");
    return car.AddComponent<EngineSoundVoice>(std::move(settings));
  }
  // Holds the inputs for a frame, lets the smoothing settle, then listens.
  std::vector<float> Listen(EngineSoundVoice& v, float rpm, float load, float speed = 0, double seconds = 0.7) {
    v.rpm = rpm;
    v.engineLoad = load;
    v.carSpeed = speed;
    Step();
    Render(0.3);
    return Render(seconds).Mono();
  }
};

// Compares a ratio instead of absolute pitches, so one check serves presets with different
// cylinder counts: twice the revolutions must give twice the dominant frequency.
TEST_F(EngineSound, PitchFollowsRevolutions) {
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    EngineSoundVoice& v = Voice(preset);
    const double low = DominantFrequency(Listen(v, 1500, 0.5f), rate(), 15, 2000);
    const double high = DominantFrequency(Listen(v, 3000, 0.5f), rate(), 15, 2000);
    EXPECT_NEAR(high / low, 2.0, 0.1) << preset.name << ": " << low << " Hz -> " << high << " Hz";
    // Voice adds another car on each call, so this one has to go before the next preset is
    // measured, or both engines would be in the mix.
    scene().DestroyImmediate(v.gameObject());
  }
}

TEST_F(EngineSound, FourCylinderSingsAtItsFiringFrequency) {
  // 1500 rpm is 25 revolutions a second, which at two firings each gives 50 Hz; 3000 rpm gives 100
  // Hz.
  EngineSoundVoice& v = Voice(FourCylinderVoice());
  // Four-stroke four: two firings per revolution.
  EXPECT_NEAR(DominantFrequency(Listen(v, 1500, 0.5f), rate(), 15, 2000), 50, 2);
  EXPECT_NEAR(DominantFrequency(Listen(v, 3000, 0.5f), rate(), 15, 2000), 100, 3);
}

TEST_F(EngineSound, LouderUnderLoad) {
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    EngineSoundVoice& v = Voice(preset);
    const double coasting = Rms(Listen(v, 3000, 0));
    const double pulling = Rms(Listen(v, 3000, 1));
    // The floor matters for the ratio that follows: against a silent coasting engine, any sound at
    // all would pass as louder.
    EXPECT_GT(coasting, 0.01) << preset.name;
    EXPECT_GT(pulling, 1.5 * coasting) << preset.name;
    scene().DestroyImmediate(v.gameObject());
  }
}

TEST_F(EngineSound, GearChangeDipsTheLevel) {
  EngineSoundVoice& v = Voice();
  const double steady = Rms(Listen(v, 4000, 1));
  v.shifting = true;
  const double shifting = Rms(Listen(v, 4000, 1));
  EXPECT_LT(shifting, 0.6 * steady);
  v.shifting = false;
  // Clearing the flag must bring the old level back, so the dip may leave nothing behind in the
  // voice.
  EXPECT_NEAR(Rms(Listen(v, 4000, 1)) / steady, 1.0, 0.1);
}

// The road and the wind go on through a gear change; only the engine dips. With the
// engine's own layer silent, what is left of the car is the same with and without a shift.
TEST_F(EngineSound, AGearChangeLeavesTheRoadAndTheWindAsTheyWere) {
  EngineVoiceSettings windOnly = FourCylinderVoice();
  windOnly.volume = 0;
  windOnly.windLevel = 0.6f;
  EngineSoundVoice& engineVoice = Voice(windOnly);
  auto& tyres = scene().CreateObject("tyres").AddComponent<TyreSoundVoice>();
  tyres.speed = 150;
  // Load drops to 0 together with the shift, as when the driver lifts off, so both engine inputs
  // change while the car's speed and the tyres' speed stay at 150.
  auto listen = [&](bool shifting) {
    engineVoice.shifting = shifting;
    return Rms(Listen(engineVoice, 5000, shifting ? 0 : 1, 150, 1.0));
  };
  const double steady = listen(false);
  EXPECT_GT(steady, 0.01) << "road and wind are heard at speed";
  EXPECT_NEAR(listen(true) / steady, 1.0, 0.03);
  EXPECT_NEAR(listen(false) / steady, 1.0, 0.03);

  // The whole car with its engine: a shift is a dip, not a drop-out.
  engineVoice.settings(FourCylinderVoice());
  const double pulling = listen(false), shifting = listen(true);
  // In decibels the two limits that follow are about -0.9 dB for a ratio of 0.9 and -6 dB for 0.5.
  printf("whole car: pulling %.4f shifting %.4f (%.1f dB)\n", pulling, shifting, 20 * std::log10(shifting / pulling));
  EXPECT_LT(shifting, 0.9 * pulling) << "the engine is heard to shift";
  EXPECT_GT(shifting, 0.5 * pulling) << "no more than 6 dB off the whole";
}

TEST(EngineSynthDsp, AGearChangeDipsTheEngineAndNotItsWind) {
  // The wind is what a voice renders with it minus what it renders without it.
  auto render = [](bool wind, bool shifting) {
    // Each render gets a new synth so that all four start from the same state. The subtraction
    // works sample by sample, so the engine part, with any noise in it, has to repeat exactly from
    // one synth to the next.
    EngineSynth synth(FourCylinderVoice(), 48000);
    synth.windVolume = wind ? 1.0f : 0.0f;
    synth.SetInputs({4500, 1, 160, false, shifting});
    synth.Settle();
    std::vector<float> s(9600);
    synth.Render(s);
    return s;
  };
  const auto withWindShifting = render(true, true), engineShifting = render(false, true);
  const auto withWind = render(true, false), engine = render(false, false);
  float largest = 0;
  for (size_t i = 0; i < engine.size(); ++i)
    largest = std::max(largest, std::fabs((withWindShifting[i] - engineShifting[i]) - (withWind[i] - engine[i])));
  // The small tolerance leaves room for float rounding in the subtractions.
  EXPECT_LT(largest, 1e-5f) << "the wind is the same sample for sample";
  EXPECT_LT(Rms(engineShifting), 0.75 * Rms(engine)) << "the engine dips";
}

TEST(TyreSynthDsp, SquealComesWithSlipAndRoarWithSpeed) {
  constexpr int kRate = 48000;
  auto listen = [](float speed, float skid, bool grounded = true) {
    TyreSynth tyres(kRate);
    tyres.SetInputs({speed, skid, grounded});
    tyres.Settle();
    std::vector<float> s(kRate / 2);
    tyres.Render(s);
    return s;
  };
  // The band holds the squeal's pitch, which lies near 1 kHz, and leaves out the low road noise.
  auto squeal = [&](const std::vector<float>& s) { return BandEnergy(s, kRate, 700, 2600); };
  const double rolling = squeal(listen(60, 0)), light = squeal(listen(60, 0.3f)), sliding = squeal(listen(60, 0.8f));
  EXPECT_GT(light, 3 * rolling) << "a light slide is heard";
  EXPECT_GT(sliding, 2 * light) << "louder as the slide grows";
  const auto drift = listen(60, 0.8f);
  // With a skid of 0.8 the expected pitch is 900 * 1.1 = 990 Hz, give or take 60.
  EXPECT_NEAR(DominantFrequency(drift, kRate, 500, 3000), 900 * (0.9 + 0.25 * 0.8), 60) << "a squeal, not a hiss";
  EXPECT_LT(squeal(listen(2, 0.8f)), 0.1 * sliding) << "a car at walking pace barely squeals";
  EXPECT_LT(Rms(listen(60, 0.8f, false)), 1e-3) << "a tyre in the air is silent";
  EXPECT_GT(Rms(listen(200, 0)), 2 * Rms(listen(30, 0))) << "the road roars with speed";
}

TEST_F(EngineSound, WindRisesWithSpeed) {
  EngineVoiceSettings quiet = FourCylinderVoice();  // an engine without its bright idle, so the wind is heard
  quiet.idleGrit = quiet.mechanicalLevel = 0;
  EngineSoundVoice& v = Voice(quiet);
  auto airy = [&](float speed) { return BandEnergy(Listen(v, 900, 0, speed), rate(), 500, 4000); };
  const double still = airy(0), half = airy(125), top = airy(250);
  EXPECT_GT(half, 3 * still);
  EXPECT_GT(top, 2 * half);
  v.windNoiseVolume = 0;
  // At the same speed without wind the band must lose nine tenths of its energy, which shows that
  // the rises measured before came from the wind and not from the engine.
  EXPECT_LT(airy(250), 0.1 * top);
}

TEST_F(EngineSound, ReversingAddsAWhineThatFollowsSpeed) {
  EngineSoundVoice& v = Voice();
  v.reversing = true;
  const float speed = 10;  // whine at 40 Hz per speed unit
  const auto s = Listen(v, 1200, 0.3f, speed);
  // The whine is expected at 400 Hz. A four-cylinder at 1200 rpm fires at 40 Hz, so searching from
  // 250 Hz keeps the strong low engine tones from being picked.
  EXPECT_NEAR(DominantFrequency(s, rate(), 250, 2000), speed * FourCylinderVoice().reverseWhineHzPerSpeed, 3);
  v.reversing = false;
  const auto forward = Listen(v, 1200, 0.3f, speed);
  // The tenth harmonic of the 40 Hz firing also falls at 400 Hz, so the band need not be empty
  // when driving forward; it is compared with the reversing level instead of with zero.
  EXPECT_LT(BandEnergy(forward, rate(), 390, 410), 0.1 * BandEnergy(s, rate(), 390, 410));
}

TEST_F(EngineSound, VolumeAndEnablingControlTheVoice) {
  EngineSoundVoice& v = Voice();
  const double full = Rms(Listen(v, 2500, 0.5f));
  v.masterVolume = 0.5f;
  EXPECT_NEAR(Rms(Listen(v, 2500, 0.5f)) / full, 0.5, 0.05);

  v.enabled(false);
  EXPECT_FALSE(v.source()->isPlaying());
  // A stopped source adds nothing to the mix, so the silence is exact and needs no tolerance.
  EXPECT_EQ(Rms(Listen(v, 2500, 0.5f)), 0.0);
  v.enabled(true);
  EXPECT_TRUE(v.source()->isPlaying());
  EXPECT_GT(Rms(Listen(v, 2500, 0.5f)), 0.01);
}

TEST_F(EngineSound, DestroyingTheVoiceLeavesItsSourceSilentAndSafe) {
  EngineSoundVoice& v = Voice();
  Listen(v, 2000, 0.5f);
  AudioSource* source = v.source();
  // The source pointer is taken before this because v must not be used once it is destroyed.
  // Destroy takes effect at the end of a frame, hence the Step before the checks; the source
  // component itself stays on the car.
  scene().Destroy(v);
  Step();
  EXPECT_FALSE(source->hasStream());
  EXPECT_EQ(Rms(Render(0.1).Mono()), 0.0);
}

// Standing still the engine must chug, not whistle: sound well above the firing
// tones, no single tone holding the sound, and a loudness that pulses with the firings.
TEST(EngineSynthDsp, IdleChugsLikeAnEngine) {
  constexpr int kRate = 48000;
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    SCOPED_TRACE(preset.name);
    EngineSynth synth(preset, kRate);
    synth.SetInputs({preset.idleRpm, 0, 0, false, false});
    synth.Settle();
    std::vector<float> s(kRate);
    synth.Render(s);
    size_t n = 0;
    // Spectrum sets n to the transform length, so bin i stands for i * kRate / n Hz; the start bin
    // is worked out from that.
    const auto mag = Spectrum(s, n);
    // Over what a speaker plays (from 60 Hz): the firing fundamental itself is felt more than heard.
    const size_t from = static_cast<size_t>(60.0 * static_cast<double>(n) / kRate);
    double total = 0, peak = 0;
    for (size_t i = from; i + 1 < mag.size(); ++i) {
      total += mag[i] * mag[i];
      // A tone that falls between two bins spreads into its neighbours, so three bins are added up
      // to catch its whole energy. The loop stops one short of the end for the sake of i + 1.
      peak = std::max(peak, mag[i - 1] * mag[i - 1] + mag[i] * mag[i] + mag[i + 1] * mag[i + 1]);
    }
    const double above = BandEnergy(s, kRate, 250, 20000);
    EXPECT_GT(above / total, 0.1) << "more than a hum";
    EXPECT_LT(peak / total, 0.5) << "no single tone holds the sound";

    // The loudness over 2 ms windows beats at the firing rate.
    std::vector<float> envelope;
    // 48000 / 500 is 96 samples, or 2 ms. The envelope therefore has 500 values a second, which is
    // the rate handed to DominantFrequency.
    const size_t w = kRate / 500;
    for (size_t i = 0; i + w <= s.size(); i += w) {
      double e = 0;
      for (size_t j = i; j < i + w; ++j) e += std::fabs(s[j]);
      envelope.push_back(static_cast<float>(e / w));
    }
    const double mean = Rms(envelope);
    // The envelope is positive throughout, and its constant part would outweigh the beat in the
    // spectrum. Taking off the Rms, which lies close to the average, removes most of it.
    for (float& e : envelope) e -= static_cast<float>(mean);
    // Each cylinder fires once in two revolutions: 900 rpm with four cylinders would give 30 Hz.
    const double firing = preset.idleRpm / 60 * preset.cylinders / 2;
    EXPECT_NEAR(DominantFrequency(envelope, 500, 0.6 * firing, 120), firing, 0.15 * firing);
  }
}

TEST(EngineSynthDsp, BadInputsGiveBoundedFiniteSamples) {
  for (const EngineVoiceSettings& preset : EngineVoicePresets()) {
    // One synth takes all the cases in turn, so a NaN that stuck in its state after the first
    // would spoil the samples of the later ones.
    EngineSynth synth(preset, 48000);
    std::vector<float> out(4800);
    const EngineSoundInputs cases[] = {
        {NAN, NAN, NAN, false, false}, {1e9f, 50, -1e9f, true, true}, {-100, -1, 0, false, false}, {0, 1, INFINITY, true, false}};
    for (const EngineSoundInputs& in : cases) {
      synth.SetInputs(in);
      synth.Render(out);
      for (float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1) << preset.name;
      // Even at 0 or negative rpm the firing rate must not fall below that of idling.
      EXPECT_GE(synth.firingFrequency(), preset.idleRpm / 60 * preset.cylinders / 2 - 1e-3f) << preset.name;
    }
  }
}

}  // namespace
}  // namespace tv::test
