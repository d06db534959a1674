// The audio system without sound output: the null backend, the fallback when no
// device exists, and how voices are shared out by priority.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioFilters.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/CrashClip.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/base/Log.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace tv::test {
namespace {

// Gives each test an engine and short ways to reach the null backend's voices. The fixture
// installs no audio itself, so a test calls Install or InstallAudio before it uses null() or
// Playing(). The numbers Playing() returns are voice indices, valid for both params() and clip()
// of the backend.
class HeadlessAudio : public EngineFixture {
 protected:
  Audio& Install(int voices = 4) {
    AudioSettings s;
    s.maxVoices = voices;
    return InstallAudio(engine(), AudioBackendKind::Null, s);
  }
  // The cast is unchecked and holds only while the installed backend is the null one.
  NullAudioBackend& null() { return static_cast<NullAudioBackend&>(engine().service<Audio>()->backend()); }
  // Builds a source that takes no voice until the test plays it and then loops, so its voice stays
  // in use until something stops it. A lower priority number means a more important sound. Each
  // call makes its own clip, which lets a test tell voices apart by clip pointer.
  AudioSource& Source(const char* name, int priority = 128) {
    AudioSource& s = scene().CreateObject(name).AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.priority = priority;
    s.loop = true;
    s.clip = MakeWindClip();
    return s;
  }
  // The voices playing right now.
  std::vector<int> Playing() {
    std::vector<int> v;
    for (int i = 0; i < null().voiceCount(); ++i)
      if (null().IsPlaying(i)) v.push_back(i);
    return v;
  }
};

TEST_F(HeadlessAudio, NullBackendKeepsEveryValue) {
  Audio& audio = Install();
  SceneObject& car = scene().CreateObject("car");
  car.AddComponent<AudioListener>();
  car.transform().position({10, 0, 0});
  car.transform().eulerAngles({0, 90, 0});  // facing +x
  AudioSource& s = Source("pass");
  s.volume = 0.75f;
  s.pitch = 1.5f;
  s.spatial = true;
  s.minDistance = 2;
  s.maxDistance = 80;
  s.transform().position({10, 0, 5});  // 5 m to the car's left
  auto& hp = s.gameObject().AddComponent<HighPassFilter>();
  hp.cutoffFrequency = 300;
  auto& lp = s.gameObject().AddComponent<LowPassFilter>();
  lp.cutoffFrequency = 3000;
  lp.lowpassResonanceQ = 2;
  AudioListener::SetVolume(engine(), 0.4f);
  s.Play();
  Step();

  ASSERT_EQ(audio.kind(), AudioBackendKind::Null);
  const auto playing = Playing();
  // The voice index is read from this list below, so the test has to stop here if nothing plays.
  ASSERT_EQ(playing.size(), 1u);
  const VoiceParams& p = null().params(playing[0]);
  EXPECT_FLOAT_EQ(p.gain, 0.75f * 0.4f) << "the source's volume under the master volume";
  EXPECT_FLOAT_EQ(p.pitch, 1.5f);
  EXPECT_TRUE(p.loop);
  EXPECT_TRUE(p.spatial);
  // The voice gets its position relative to the listener. The world offset (0, 0, 5), seen by a
  // listener turned to face +x, becomes (-5, 0, 0); an unconverted position would show x = 10.
  EXPECT_NEAR(p.position.x, -5, 1e-4);
  EXPECT_NEAR(p.position.z, 0, 1e-4);
  EXPECT_FLOAT_EQ(p.minDistance, 2);
  EXPECT_FLOAT_EQ(p.maxDistance, 80);
  // No resonance was set on the high-pass, so it reports 1, while the low-pass carries the 2 given
  // above.
  EXPECT_EQ(p.highPass, (VoiceFilter{true, 300, 1}));
  EXPECT_EQ(p.lowPass, (VoiceFilter{true, 3000, 2}));
  EXPECT_EQ(null().clip(playing[0]), s.clip.get());

  // Changes reach the voice on the next frame.
  s.volume = 0.1f;
  s.panStereo = -1;
  s.spatial = false;
  // Disabling the filter component is enough to switch the voice's filter off; the component stays
  // on the object.
  lp.enabled(false);
  Step();
  const VoiceParams& q = null().params(playing[0]);
  EXPECT_FLOAT_EQ(q.gain, 0.1f * 0.4f);
  EXPECT_FLOAT_EQ(q.pan, -1);
  EXPECT_FALSE(q.spatial);
  EXPECT_FALSE(q.lowPass.enabled);
}

TEST_F(HeadlessAudio, OutOfRangeValuesAreClampedNotPassedOn) {
  Install();
  AudioSource& s = Source("odd");
  s.volume = 3;
  s.pitch = -2;
  // Every ordered comparison with NaN is false, so a plain range check can let it through. The
  // expected result is the centre, 0.
  s.panStereo = std::nanf("");
  s.Play();
  Step();
  const VoiceParams& p = null().params(Playing().at(0));
  // The master volume is still 1 here, so the gain shows the source's clamped volume alone.
  EXPECT_FLOAT_EQ(p.gain, 1);
  EXPECT_FLOAT_EQ(p.pitch, 0.01f);
  EXPECT_FLOAT_EQ(p.pan, 0);
  AudioListener::SetVolume(engine(), -1);
  EXPECT_EQ(AudioListener::Volume(engine()), 0.0f);
}

TEST_F(HeadlessAudio, OneShotEndsOnTheNullClockAndFreesItsVoice) {
  Audio& audio = Install();
  AudioSource& s = Source("ui");
  const auto click = MakeClickClip();
  s.PlayOneShot(click);
  // The first step stops halfway through the click, the second takes the clock to one and a half
  // lengths. The source has loop set, yet the one-shot must still end.
  Step(1, 0.5f * click->length());
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 1);
  Step(1, click->length());
  // One more frame leaves time for the finished voice to be given back before the count is
  // checked.
  Step();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST_F(HeadlessAudio, MissingDeviceFallsBackWithOneLogLine) {
  AudioSettings settings;
  settings.deviceName = "no such sound card";
  // Taken before the install, so the fallback's warning is counted; the last check uses the same
  // mark and still finds only that line.
  const uint64_t mark = Log::Mark();
  Audio& audio = InstallAudio(engine(), AudioBackendKind::Device, settings);
  EXPECT_EQ(audio.kind(), AudioBackendKind::Null);
  const auto lines = Log::Since(mark);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_NE(lines[0].message.find("without sound"), std::string::npos);

  // The game carries on: sources play and stop as usual, with nothing more logged.
  AudioSource& s = Source("engine");
  s.Play();
  RunFor(0.5f);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Log::Since(mark).size(), 1u);
}

TEST_F(HeadlessAudio, FullPoolGivesWayByPriority) {
  Audio& audio = Install(2);
  AudioSource& music = Source("music", 200);
  AudioSource& rain = Source("rain", 128);
  music.Play();
  rain.Play();
  EXPECT_EQ(audio.voicesInUse(), 2);

  // An equal or less important sound is dropped; the playing ones keep their voices.
  AudioSource& drip = Source("drip", 200);
  // With both voices taken, 200 against music's 200 is a tie, and a tie does not displace a
  // playing sound.
  drip.Play();
  EXPECT_FALSE(drip.isPlaying());
  EXPECT_TRUE(music.isPlaying());

  // A more important one takes the voice of the least important.
  AudioSource& pass = Source("pass", 0);
  // Priority 0 beats both playing sounds. Music at 200 loses its voice and rain at 128 keeps its
  // own.
  pass.PlayOneShot(MakeWhooshClip());
  EXPECT_TRUE(pass.isPlaying());
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(rain.isPlaying());

  // A source whose voice was taken can play again once one is free.
  rain.Stop();
  // Losing its voice did not queue music to resume, so it has to be played again. The two voices
  // counted below are music and the whoosh still sounding on pass.
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  Step();
  EXPECT_EQ(audio.voicesInUse(), 2);
}

TEST_F(HeadlessAudio, DestroyedSourceGivesBackItsVoices) {
  Audio& audio = Install();
  AudioSource& s = Source("crash");
  s.Play();
  // A one-shot plays beside the source's own clip on a second voice, so one source can hold
  // several and must return them all.
  s.PlayOneShot(MakeCrashClip(0.5f));
  EXPECT_EQ(audio.voicesInUse(), 2);
  scene().Destroy(s.gameObject());
  Step();
  Step();
  EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST_F(HeadlessAudio, BadRequestsAreLoggedAndChangeNothing) {
  Audio& audio = Install();
  AudioSource& s = Source("empty");
  s.clip.reset();
  const uint64_t mark = Log::Mark();
  s.Play();
  s.PlayOneShot(nullptr);
  AudioSource& off = Source("off");
  off.enabled(false);
  off.Play();
  // One warning for each refused request: Play without a clip, PlayOneShot with null, and Play on
  // a disabled source.
  EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning), 3u);
  EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST_F(HeadlessAudio, MasterVolumeOutlivesListenersAndReloads) {
  Install();
  engine().SetSceneBuilder([](Scene& s) { s.CreateObject("camera").AddComponent<AudioListener>(); });
  engine().LoadSceneNow();
  // Set while the first scene's listener exists. The reload then builds a new camera and listener,
  // so the value can only survive if it is kept outside both.
  AudioListener::SetVolume(engine(), 0.3f);
  engine().LoadScene();
  Step();
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.3f);
  // Created after the reload so that it belongs to the new scene.
  AudioSource& s = Source("after");
  s.volume = 0.5f;
  s.Play();
  Step();
  ASSERT_EQ(Playing().size(), 1u);
  EXPECT_FLOAT_EQ(null().params(Playing()[0]).gain, 0.5f * 0.3f) << "a sound of the new scene hears it";
}

// A muted game (a pause) silences every source at once but one that sets its own level.
TEST_F(HeadlessAudio, TheMasterVolumeReachesPlayingSoundsAtOnceExceptThoseThatIgnoreIt) {
  Install();
  AudioSource& game = Source("game");
  AudioSource& music = Source("music");
  game.volume = music.volume = 0.8f;
  music.ignoreListenerVolume = true;
  game.Play();
  music.Play();
  Step();
  // Finds a source's voice by its clip pointer. A source without a voice gives -1, which no
  // expected gain equals, so a lost voice fails the check.
  auto gainOf = [&](const AudioSource& source) {
    for (int v : Playing())
      if (null().clip(v) == source.clip.get()) return null().params(v).gain;
    return -1.0f;
  };
  // No Step follows, unlike changes to a source's own fields: the new master volume must already
  // be in the voice's parameters when they are read.
  AudioListener::SetVolume(engine(), 0);
  EXPECT_FLOAT_EQ(gainOf(game), 0);
  EXPECT_FLOAT_EQ(gainOf(music), 0.8f);
  AudioListener::SetVolume(engine(), 0.5f);
  // The mute left the source's own 0.8 untouched, so half the master volume gives 0.4.
  EXPECT_FLOAT_EQ(gainOf(game), 0.4f);
  EXPECT_FLOAT_EQ(gainOf(music), 0.8f);
}

TEST(AudioWithoutSystem, ListenerVolumeReadsOneAndSourcesStaySilent) {
  Engine engine(SettingsStore::InMemory());
  // With no audio system installed there is nothing to hold the value, so the volume reads as 1
  // and not 0.2.
  AudioListener::SetVolume(engine, 0.2f);
  EXPECT_EQ(AudioListener::Volume(engine), 1.0f);
  AudioSource& s = engine.scene().CreateObject("s").AddComponent<AudioSource>();
  s.clip = MakeClickClip();
  // The clip is valid, so only the absent audio system keeps this source from playing.
  s.Play();
  engine.Step(1.0f / 60);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace tv::test
