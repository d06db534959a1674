// The end of a run in the whole game scene: the game-over panel shows the run's
// distance, passes and coins and the stored best, Retry starts the next run at once,
// and the frame-rate counter is there only for developers.
#include <gtest/gtest.h>

#include <string>

#include "flow/FPSC.h"
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "scoring/RunResults.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"
#include "tools/Autopilot.h"

namespace tv {
namespace {

// Ends runs in the full game scene and compares the game-over panel with the run's own counters
// and the stored preferences. StartRun loads a fresh scene and starts a traffic run with the
// autopilot driving; EndRun takes the last life and hands back the panel, whose texts Figure reads
// by caption. Preferences outlive a load, so a best distance or coin balance carries over from one
// run to the next within a test, while the panel and other scene objects do not.
class GameOverSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
    prefs().SetInt("FirstStart", 1);
    // The lambda holds `this`, not a copy of the flag, so a test can change showFrameRate and have
    // the next StartRun build the scene accordingly.
    engine().SetSceneBuilder([this](Scene& s) {
      scene::GameSceneSettings settings{TREVOLANT_DATA_DIR};
      settings.showFrameRate = showFrameRate;
      scene::BuildGameScene(s, settings);
      s.CreateObject("Autopilot").AddComponent<Autopilot>();  // closes the first run's hint
    });
  }
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(); }
  void StartRun() {
    engine().LoadSceneNow();
    Step(3);
    links().modes->SelectTrafficMode();
    links().PressStart();
    Step(5);
  }
  // The last life lost; returns the panel.
  SceneObject& EndRun() {
    // Free ride is switched off because lives don't count in it. Setting the lives to 0 leaves the
    // rest to the game, which notices it within the next frames and pays out and opens the panel
    // itself. The returned reference is good until the next scene load.
    PlayerCrash* crash = scene().FindObjectOfType<PlayerCrash>();
    EXPECT_NE(crash, nullptr);
    crash->freeride = false;
    crash->lifes = 0;
    Step(3);
    return *crash->gameOverPanel;
  }
  // A figure's text sits in a child named after its caption, such as "game_over_best_value". A
  // missing child gives "(no game_over_best)", so the comparison fails with a readable message
  // instead of a crash.
  std::string Figure(SceneObject& panel, const std::string& caption) {
    Transform* t = panel.transform().Find(caption + "_value");
    return t ? t->gameObject().GetComponent<Text>()->text : "(no " + caption + ")";
  }
  bool showFrameRate = false;
};

TEST_F(GameOverSceneTest, ThePanelShowsTheRunsFiguresAndTheBestDistance) {
  StartRun();
  RunFor(3.0f);
  selectedgamecar& run = *selectedgamecar::obj;
  EXPECT_GT(run.driven, 10.0f) << "the autopilot drove";
  EXPECT_LE(run.driven, run.distanceGlobal + 0.01f) << "metres driven, without the pass points";
  // Read before EndRun, because the game over is what pays the coins.
  const int coinsBefore = prefs().GetInt("lanefarer_record");
  SceneObject& panel = EndRun();
  ASSERT_TRUE(panel.activeInHierarchy());
  EXPECT_EQ(scene().FindObjectOfType<PlayerCrash>(true)->lifesLabel->GetComponent<Text>()->text, "0")
      << "the counter agrees with the panel";
  // Taken after EndRun, as the car may still roll during its frames. The cast cuts off the
  // fraction, so 37.9 driven metres show as "37 m".
  const int metres = static_cast<int>(run.driven);
  EXPECT_EQ(Figure(panel, "game_over_distance"), std::to_string(metres) + " m");
  EXPECT_EQ(Figure(panel, "game_over_passes"), std::to_string(run.passes));
  const int paid = prefs().GetInt("lanefarer_record") - coinsBefore;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(Figure(panel, "game_over_coins"), "+" + std::to_string(paid)) << "what the game over paid";
  EXPECT_EQ(prefs().GetInt(RunResults::kBestKey), metres) << "the first run sets the best";
  EXPECT_TRUE(panel.transform().Find("NewBest")->gameObject().activeSelf());
  for (const char* button : {"Retry", "BackToMenu"}) {
    Transform* b = panel.transform().Find(button);
    ASSERT_NE(b, nullptr) << button;
    EXPECT_TRUE(b->gameObject().GetComponent<Button>()->IsInteractable()) << button;
  }
}

TEST_F(GameOverSceneTest, TheStoredBestIsRaisedOnlyWhenBeatenAndABadOneIsReplaced) {
  struct Case {
    int stored;
    int expectedBest;
    bool newBest;
    bool warns;
  };
  // An impossible negative best is replaced with a warning, 100 is beaten, 250 is only equalled
  // and so is no new best, and 9000 stands.
  for (Case c : {Case{-40, 250, true, true}, Case{100, 250, true, false}, Case{250, 250, false, false},
                 Case{9000, 9000, false, false}}) {
    prefs().SetInt(RunResults::kBestKey, c.stored);
    StartRun();
    // Counts as 250 whole metres, which makes the third case an exact tie. The fraction leaves
    // about 0.3 m for the frames in EndRun before the figure would turn to 251.
    selectedgamecar::obj->driven = 250.7f;
    // Marked after the scene has started, so warnings from loading are not counted against the
    // case.
    const uint64_t mark = Log::Mark();
    SceneObject& panel = EndRun();
    EXPECT_EQ(prefs().GetInt(RunResults::kBestKey), c.expectedBest) << "stored " << c.stored;
    EXPECT_EQ(Figure(panel, "game_over_best"), std::to_string(c.expectedBest) + " m") << "stored " << c.stored;
    EXPECT_EQ(panel.transform().Find("NewBest")->gameObject().activeSelf(), c.newBest) << "stored " << c.stored;
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning) > 0, c.warns) << "stored " << c.stored;
  }
}

TEST_F(GameOverSceneTest, RetryStartsTheNextRunStraightAway) {
  StartRun();
  RunFor(1.0f);
  SceneObject& panel = EndRun();
  const int coins = prefs().GetInt("lanefarer_record");
  // The handler reloads the scene, so `panel` must not be used after the next step.
  panel.transform().Find("Retry")->gameObject().GetComponent<Button>()->onClick.Invoke();
  Step(5);
  ASSERT_TRUE(GameStart::obj);
  EXPECT_TRUE(GameStart::obj->gameStarted) << "the reloaded scene started the run itself";
  EXPECT_FALSE(links().mainMenu->activeInHierarchy());
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), coins) << "the run's points were paid once, at the game over";
  RunFor(3.0f);
  EXPECT_GT(time().timeScale, 0.5f) << "the new run is not left slowed to a stop";
  EXPECT_GT(selectedgamecar::obj->driven, 2.0f) << "and the car drives";
}

TEST_F(GameOverSceneTest, TheFrameCounterIsForDevelopersOnly) {
  for (bool dev : {false, true}) {
    showFrameRate = dev;
    StartRun();
    // Inactive objects are searched too: for players the counter must not exist at all, and a
    // merely hidden one would fail here.
    EXPECT_EQ(scene().FindObjectOfType<FPSC>(true) != nullptr, dev) << "dev " << dev;
  }
}

}  // namespace
}  // namespace tv
