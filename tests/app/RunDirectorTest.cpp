// --mode starts a run through the menu's own buttons, from whatever mode the menu
// opened in: the run looks as a player's who chose that mode and pressed Start.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "flow/GameStart.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

class RunDirectorTest : public test::EngineFixture {
 protected:
  void Open(const char* storedMode) {
    prefs().SetInt("gameMode", storedMode == std::string("race") ? 1 : 0);
    for (const char* k : {"veryfirstlaunch", "GDPR_WINDOW_WAS_SHOWN", "FirstStart"}) prefs().SetInt(k, 1);
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder(test::GameSceneBuilder(autopilot_));
    engine().LoadSceneNow();
    Step();
  }
  bool Shown(const char* name) {
    SceneObject* o = scene().Find(name);
    return o && o->activeInHierarchy();
  }
  bool autopilot_ = true;
};

TEST_F(RunDirectorTest, AModeFromTheCommandLineHidesTheRaceTrackPanelTheMenuOpenedWith) {
  Open("race");
  ASSERT_TRUE(Shown("TrackTaskPanel")) << "the menu opens in the stored race-track mode";
  app::Options options;
  options.mode = "traffic";
  app::RunDirector director(options);
  for (uint64_t frame = 1; frame <= 30; ++frame) {
    director.AfterFrame(engine(), frame);
    Step();
  }
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
  EXPECT_EQ(prefs().GetInt("gameMode"), 0);
  EXPECT_FALSE(Shown("TrackTaskPanel")) << "the race's task stays over a traffic run";
  EXPECT_FALSE(Shown("TrackTask"));
}

}  // namespace
}  // namespace tv
