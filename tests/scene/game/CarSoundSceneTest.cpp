// The player's car in a traffic run, heard through its tyres' voice: quiet on a
// straight run, squealing when braked hard and in a handbrake turn.
#include <algorithm>

#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "platform/enginesound/TyreSoundVoice.h"
#include "scene/game/GameScene.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

class CarSoundSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    prefs().SetInt("freeride", 1);  // a knock in traffic does not end the run
    Step(2);
  }
  // The loudest slide the tyres' voice hears over `frames`.
  float Hardest(int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      most = std::max(most, tyres->skid);
    }
    return most;
  }
  TyreSoundVoice* tyres = nullptr;
};

TEST_F(CarSoundSceneTest, TheTyresSquealUnderHardBrakingAndInAHandbrakeTurn) {
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  ASSERT_TRUE(GameStart::obj);
  GameStart::obj->HintForStreetRacingClose();
  tyres = scene().FindObjectOfType<TyreSoundVoice>();
  ASSERT_NE(tyres, nullptr);
  ASSERT_TRUE(tyres->source() && tyres->source()->isPlaying());

  input().QueueKey(KeyCode::UpArrow, true);
  Step(300);
  EXPECT_GT(tyres->speed, 50) << "the car got going";
  EXPECT_LT(Hardest(60), 0.05f) << "pulling straight ahead, quiet";
  input().QueueKey(KeyCode::UpArrow, false);
  input().QueueKey(KeyCode::DownArrow, true);
  EXPECT_GT(Hardest(40), 0.2f) << "hard braking squeals";
  input().QueueKey(KeyCode::DownArrow, false);
  input().QueueKey(KeyCode::UpArrow, true);
  Step(120);
  input().QueueKey(KeyCode::Space, true);
  input().QueueKey(KeyCode::LeftArrow, true);
  EXPECT_GT(Hardest(40), 0.6f) << "a handbrake turn slides";
}

}  // namespace
}  // namespace tv
