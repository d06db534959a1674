// The autopilot in traffic with lives counting: on every traffic track it drives on,
// goes past traffic and keeps its lives, the way a careful player would.
#include <string>

#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"
#include "tools/Autopilot.h"

namespace tv {
namespace {

struct Track {
  int index;           // "track": the traffic world
  const char* name;
  int overtaken;       // cars of its own direction it must have gone past
};

class AutopilotTrafficTest : public test::EngineFixture, public ::testing::WithParamInterface<Track> {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder([](Scene& s) {
      scene::BuildGameScene(s, {TREVOLANT_DATA_DIR});
      s.CreateObject("Autopilot").AddComponent<Autopilot>();
    });
  }
};

TEST_P(AutopilotTrafficTest, PassesTrafficWithoutLosingALife) {
  prefs().SetInt("track", GetParam().index);
  engine().LoadSceneNow();
  Step();
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>(true);
  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
  PlayerCrash& lives = *scene().FindObjectOfType<PlayerCrash>(true);
  ASSERT_FALSE(lives.freeride) << "lives count";
  const int before = lives.lifes;
  RunFor(60.0f, 1.0f / 30);  // the autopilot and the physics keep their fixed step
  const Autopilot& pilot = *scene().FindObjectOfType<Autopilot>();
  EXPECT_EQ(lives.lifes, before) << "no scrape with traffic or the barriers";
  EXPECT_GT(selectedgamecar::obj->distanceGlobal, 700.0f) << "it drives on; it does not wait";
  EXPECT_GE(pilot.overtaken(), GetParam().overtaken);
  EXPECT_EQ(pilot.recoveries, 0) << "never off the road, stuck or turned";
}

// The countryside road has one lane each way: with the usual traffic an overtake on
// the oncoming side is seldom safe, and a careful driver follows.
INSTANTIATE_TEST_SUITE_P(EveryTrafficTrack, AutopilotTrafficTest,
                         ::testing::Values(Track{0, "highway", 3}, Track{1, "city", 1}, Track{2, "countryside", 0}),
                         [](const ::testing::TestParamInfo<Track>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
