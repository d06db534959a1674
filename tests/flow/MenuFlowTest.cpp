// Boot values, the scene entry after a restart, and the real-time countdown.
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "run/SoundVolumes.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class FlowTest : public test::EngineFixture {
 protected:
  // Pass active = false to fill in a component's fields before its object is switched on.
  SceneObject& Make(const char* name, bool active = true) { return scene().CreateObject(name, nullptr, active); }
};

TEST_F(FlowTest, BootWritesFirstLaunchValuesOnceAndAppliesVolume) {
  InstallAudio(engine(), AudioBackendKind::Null);
  Make("boot").AddComponent<GameController>();
  // The object is active, so the boot work is done inside AddComponent; nothing below waits for a
  // Step.
  EXPECT_EQ(GameController::obj.get(), scene().FindObjectOfType<GameController>());
  EXPECT_FLOAT_EQ(prefs().GetFloat("volumelevel"), 0.5f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("enginevolumelevel"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("trafficvolumelevel"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("overtakevolumelevel"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat(kMusicVolumeKey), kMusicVolumeDefault);
  EXPECT_EQ(prefs().GetInt("graphics"), 1);
  EXPECT_EQ(prefs().GetInt("veryfirstlaunch"), 1);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.5f);
  // The seven are the four volume levels, the music volume, "graphics" and "veryfirstlaunch".
  EXPECT_EQ(prefs().Keys().size(), 7u) << "no other key gets a first-launch value";
  EXPECT_EQ(time().targetFrameRate, 60) << "the menu is paced before any run starts";

  // These differ from the first-launch values, so a second boot that wrote the defaults again
  // would show. The volume and frame rate must still be applied from the store on each boot.
  prefs().SetFloat("volumelevel", 0.2f);
  prefs().SetInt("graphics", 2);
  prefs().SetInt("30fps", 1);
  Make("boot2").AddComponent<GameController>();  // a later scene load
  EXPECT_EQ(prefs().GetInt("graphics"), 2) << "first-launch values are written once per install";
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.2f);
  EXPECT_EQ(time().targetFrameRate, 30);
}

TEST_F(FlowTest, SceneEntryShowsMenuOrStartsTheRestartedRun) {
  struct Case {
    int restartStatus;
    bool menu, startGame, childOn;
  };
  for (const Case c : {Case{0, true, false, true}, Case{-1, true, false, true}, Case{1, false, true, false}}) {
    // A new engine for each case keeps the last case's objects out. restartStatus is static and
    // outlives the engine, so it is set by hand.
    engine_ = std::make_unique<Engine>(SettingsStore::InMemory(), 1);
    GameController::restartStatus = c.restartStatus;
    SceneObject& menu = Make("menu", false);
    SceneObject& menu2 = Make("menu2", false);
    // The child's own flag starts on even though its parent is off. activeSelf() reads that flag
    // alone, so a child found off was switched off by the scene entry.
    SceneObject& child = scene().CreateObject("child", &menu2.transform());
    SceneObject& start = Make("start", false);
    // A marker value: the menu path must set the time scale to 1, while the restart path must
    // leave 0.5 as it is.
    time().timeScale = 0.5f;
    auto& entry = Make("entry", false).AddComponent<CheckIfRestart>();
    entry.mainMenu = menu;
    entry.mainMenu2 = menu2;
    entry.startGame = start;
    // Switched on only after the references are filled in, because the entry acts at activation.
    entry.gameObject().SetActive(true);
    EXPECT_EQ(menu.activeSelf(), c.menu) << c.restartStatus;
    EXPECT_TRUE(menu2.activeSelf());
    EXPECT_EQ(child.activeSelf(), c.childOn);
    EXPECT_EQ(start.activeSelf(), c.startGame);
    // A restart request is used up: 1 becomes 0, so the next scene entry shows the menu. 0 and -1
    // stay as they were.
    EXPECT_EQ(GameController::restartStatus, c.restartStatus > 0 ? 0 : c.restartStatus);
    EXPECT_FLOAT_EQ(time().timeScale, c.menu ? 1.0f : 0.5f);
  }
}

TEST_F(FlowTest, ModeButtonsAndShowHide) {
  auto& select = Make("modes").AddComponent<SelectMode>();
  select.SelectDriftMode();
  EXPECT_EQ(prefs().GetInt("gameMode"), 2);
  select.SelectRaceTrackMode();
  EXPECT_EQ(prefs().GetInt("gameMode"), 1);
  auto& set = Make("set").AddComponent<SetMode>();
  set.mode = GameMode::Drift;
  set.OnClick();
  // SetMode's choice lands in a static, so the test needs no GameStart object to read it.
  EXPECT_EQ(GameStart::mode, GameMode::Drift);

  SceneObject& a = Make("a", false);
  SceneObject& b = Make("b");
  // With both flags at their defaults a click leaves a off and b on, just as they were made.
  auto& toggle = Make("btn").AddComponent<NGUI_OnClick_Activate>();
  toggle.activate = {a};
  toggle.deactivate = {b};
  toggle.OnClick();
  EXPECT_FALSE(a.activeSelf()) << "activateOn is off";
  EXPECT_TRUE(b.activeSelf());
  toggle.activateOn = toggle.deactivateOn = true;
  // b stays in the deactivate list after it is destroyed, so the next click meets a dead entry
  // there.
  scene().Destroy(b);
  Step();
  toggle.deactivate.push_back(a);
  toggle.OnClick();  // a destroyed entry is skipped; a is shown, then hidden by the second list
  EXPECT_FALSE(a.activeSelf());
}

TEST_F(FlowTest, CountdownRunsOnRealTimeThroughPauseAndTrailsInTheStore) {
  prefs().SetFloat("countdown", 30);
  Make("countdown").AddComponent<CountdownStatic>();
  time().timeScale = 0;  // paused
  // With the time scale at 0, scaled time stands still and only real time can take 12 off the
  // stored 30. The tolerance of 0.11 is a little over one 0.1 s step.
  RunFor(12.0f, 0.1f);
  EXPECT_NEAR(CountdownStatic::countdown, 18.0f, 0.11f);
  const float stored = prefs().GetFloat("countdown");
  EXPECT_LE(stored - CountdownStatic::countdown, 5.2f) << "the stored value trails by at most about 5 s";
  // The store lags a falling number, so it is never below the live value. Being under 30 as well
  // proves that it was written during the run.
  EXPECT_GE(stored, CountdownStatic::countdown);
  EXPECT_LT(stored, 30.0f);
}

}  // namespace
}  // namespace tv

#include "flow/GraphicsLevel.h"
#include "platform/render/RenderWorld.h"

namespace tv {
namespace {

TEST_F(FlowTest, GraphicsLevelsFollowTheTableAndTheBlacklist) {
  RenderWorld& rw = InstallRenderer(engine());
  struct Case {
    // Levels 0 to 2 are in the table. For 3 and -1 GraphicsLevelFor returns false, and the zeros
    // in those rows are never compared.
    int level;
    const char* device;
    bool applies, fog;
    float fogEnd;
    int distance, quality;
    float step;
  };
  const Case cases[] = {
      {0, "gpu", true, false, 0, 300, 0, 0.02f},
      {1, "gpu", true, true, 500, 500, 1, 0.02f},
      {2, "gpu", true, true, 800, 900, 2, 0.01f},
      {2, "Bad GPU", true, true, 500, 500, 1, 0.02f},  // blacklisted: the middle level in every value
      {2, "bad gpu", true, true, 800, 900, 2, 0.01f},  // the comparison is case-sensitive
      {3, "gpu", false, false, 0, 0, 0, 0},
      {-1, "gpu", false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GraphicsLevelValues v{};
    ASSERT_EQ(GraphicsLevelFor(c.level, c.device, "Bad GPU", v), c.applies) << c.level;
    // An empty blacklist names no device, not even one whose name is not known yet.
    GraphicsLevelValues unlisted{};
    if (c.applies) {
      // An empty device name equals an empty blacklist, so a plain comparison would drop level 2
      // to level 1 here.
      ASSERT_TRUE(GraphicsLevelFor(c.level, "", "", unlisted));
      EXPECT_EQ(unlisted.qualityLevel, c.level) << "empty device name, empty blacklist";
    }
    if (!c.applies) continue;
    ApplyGraphicsLevel(engine(), v);
    EXPECT_EQ(rw.settings().fog, c.fog) << c.level << c.device;
    // Level 0 has no fog, so its distances are not checked. Both levels with fog start it at 30
    // and differ only in where it ends.
    if (c.fog) {
      EXPECT_FLOAT_EQ(rw.settings().fogStartDistance, 30);
      EXPECT_FLOAT_EQ(rw.settings().fogEndDistance, c.fogEnd);
    }
    // Applying a level also writes the view distance to the store and the physics step to a
    // static. Level 2 leaves 900 and 0.01, while the blacklisted device leaves 500 and 0.02.
    EXPECT_EQ(prefs().GetInt("distancelevel"), c.distance);
    EXPECT_EQ(rw.quality().level, c.quality);
    EXPECT_FLOAT_EQ(GameController::timeStep, c.step);
  }
}

// The sun's shadows: on unless switched off, and only at the middle and high levels; a
// stored value past the switch's two reads as the nearer one.
TEST_F(FlowTest, SunShadowsAreOnByDefaultAboveTheLowLevelUnlessSwitchedOff) {
  struct Case {
    int level;
    int stored;  // -1: absent
    bool on;
  };
  for (const Case c : {Case{1, -1, true}, Case{2, -1, true}, Case{0, -1, false}, Case{0, 1, false},
                       Case{1, 0, false}, Case{2, 1, true}, Case{1, 7, true}}) {
    // Clears the value of the case before, so that an absent key is truly absent whatever the
    // order of the rows.
    prefs().DeleteKey("shadows");
    if (c.stored >= 0) prefs().SetInt("shadows", c.stored);
    // At level 0 even a stored 1 gives no shadows. At level 1 a stored 7 reads as 1, so they are
    // on.
    EXPECT_EQ(SunShadowsOn(prefs(), c.level), c.on) << "level " << c.level << " stored " << c.stored;
  }
}

}  // namespace
}  // namespace tv

#include "flow/GraphicsDependents.h"

namespace tv {
namespace {

TEST_F(FlowTest, ObjectsThatDependOnTheGraphicsLevel) {
  RenderWorld& rw = InstallRenderer(engine());
  InstallAudio(engine(), AudioBackendKind::Null);
  struct Case {
    int graphics;
    // One destroy flag per level, and only the flag of the current level counts. At graphics 1
    // with low and high set, the object stays.
    bool low, middle, high;
    bool destroyed;
  };
  for (const Case c : {Case{0, true, false, false, true}, Case{1, true, false, true, false}, Case{2, false, false, true, true},
                       Case{7, true, true, false, false}, Case{7, false, false, true, true}}) {  // 7 reads as high
    prefs().SetInt("graphics", c.graphics);
    SceneObject& o = Make("dependent");
    auto& g = o.AddComponent<graphics_level_enable>();
    g.destroyOnLow = c.low;
    g.destroyOnMiddle = c.middle;
    g.destroyOnHigh = c.high;
    // The Ref turns empty when the object is destroyed, so it can be asked after the Step, when
    // the plain reference o may no longer be used.
    Ref<SceneObject> ref = o;
    Step();
    EXPECT_EQ(!ref, c.destroyed) << "graphics " << c.graphics;
    if (ref) scene().Destroy(*ref);
    Step();
  }

  ColorGrade low, high;
  // Opposite exposures show which of the two grades the volume ended up with; graphics 2 must take
  // HQPP.
  low.exposure = -1;
  high.exposure = 1;
  prefs().SetInt("graphics", 2);
  prefs().SetInt("lightingeffects", 1);
  SceneObject& pp = Make("pp");
  auto& volume = pp.AddComponent<PostProcessVolume>();
  auto& dep = pp.AddComponent<PPGraphicsLevelDepended>();
  dep.LQPP = &low;
  dep.HQPP = &high;
  Step();
  EXPECT_FLOAT_EQ(volume.profile.exposure, 1);
  prefs().SetInt("lightingeffects", 0);
  SceneObject& pp2 = Make("pp2");
  pp2.AddComponent<PPGraphicsLevelDepended>();
  Step();
  EXPECT_FALSE(pp2.activeSelf()) << "lighting effects off switch the volume's object off";

  SceneObject& cam = Make("cam");
  auto& effect = cam.AddComponent<PostProcessVolume>();
  auto& controller = cam.AddComponent<EffectController>();
  controller.glowEffect = effect;
  // The level changes after the controller is in place, so it has to follow the level from frame
  // to frame and not read it once. Level 2 switches the glow off and level 3 switches it on.
  rw.quality().level = 2;
  Step();
  EXPECT_FALSE(effect.enabled());
  rw.quality().level = 3;
  Step();
  EXPECT_TRUE(effect.enabled());

  rw.deviceName = "Software Rasterizer";
  auto& name = Make("name").AddComponent<getdevicevideoname>();
  // Set above zero first, so that the silence checked below can only come from LevelLoad, which
  // acts as soon as it is added.
  AudioListener::SetVolume(engine(), 0.7f);
  Make("loading", true).AddComponent<LevelLoad>();
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.0f);
  Step();
  EXPECT_EQ(name.graphicsname, "Software Rasterizer");
}

}  // namespace
}  // namespace tv

#include "flow/UiSoundAndQuit.h"
#include "platform/audio/ProceduralClips.h"

namespace tv {
namespace {

TEST_F(FlowTest, ClickSoundSharesOneSourceAcrossButtonsAndReloads) {
  InstallAudio(engine(), AudioBackendKind::Null);
  // The scene comes from a builder so that the reload below makes the same listener and buttons
  // again.
  engine().SetSceneBuilder([](Scene& s) {
    s.CreateObject("listener").AddComponent<AudioListener>();
    for (int i = 0; i < 3; ++i) s.CreateObject("button").AddComponent<PlaySoundUI>();
  });
  engine().LoadSceneNow();
  Step();
  // This copy keeps pointing at the first scene's source after the static has moved on, so the
  // test can see that source go.
  Ref<AudioSource> first = PlaySoundUI::_audioSource;
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->playOnAwake);
  EXPECT_EQ(scene().FindObjectsOfType<AudioSource>().size(), 1u) << "three buttons, one source";
  auto* button = scene().FindObjectOfType<PlaySoundUI>();
  button->OnPointerClick();  // no clip: nothing plays
  EXPECT_FALSE(first->isPlaying());
  button->_audioClip = MakeClickClip();
  button->OnPointerClick();
  EXPECT_TRUE(first->isPlaying());

  engine().LoadScene();
  Step(2);
  EXPECT_FALSE(first) << "the old source went with its scene";
  // The static outlives the scene, so the new buttons must notice that its source is gone and not
  // just that it was once set.
  EXPECT_TRUE(PlaySoundUI::_audioSource) << "the reloaded buttons made a new one";

  scene().CreateObject("quit").AddComponent<Quit>().QuitGame();
  // Quitting only raises a request on the engine, which the test can read while still running.
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace tv
