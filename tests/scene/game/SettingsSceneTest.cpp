// The settings screen in the whole game scene: opened from the main menu and from
// the pause menu, and closed by Escape like a pop-up without resuming the run.
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/settings/SettingsNavigator.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class SettingsSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    InstallPhysics(engine());
    InstallRenderer(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    UiSystem::Install(engine());
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    Step();
  }
  // The "Settings" button under `menu`.
  Button* SettingsButtonOf(const Ref<SceneObject>& menu) {
    for (Button* b : menu->GetComponentsInChildren<Button>(true))
      if (b->gameObject().name() == "Settings") return b;
    return nullptr;
  }
  SceneObject& Screen() { return scene().FindObjectOfType<SettingsNavigator>(true)->gameObject(); }
  void Key(KeyCode k) {
    input().QueueKey(k, true);
    Step();
    input().QueueKey(k, false);
    Step();
  }
};

TEST_F(SettingsSceneTest, OpensFromBothMenusAndEscapeClosesItWithoutResuming) {
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  Button* fromMenu = SettingsButtonOf(links.mainMenu);
  ASSERT_NE(fromMenu, nullptr);
  fromMenu->onClick.Invoke();
  Step();
  EXPECT_TRUE(Screen().activeInHierarchy());
  Key(KeyCode::Escape);
  EXPECT_FALSE(Screen().activeSelf());

  links.modes->SelectTrafficMode();
  links.PressStart();
  Step(3);
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
  GameStart::obj->HintForStreetRacingClose();
  Step();
  links.pause->PauseGame();
  Step();
  SceneObject* pauseMenu = nullptr;
  for (SceneObject* r : scene().roots())
    if (Transform* t = r->transform().Find("PauseMenu")) pauseMenu = &t->gameObject();
  ASSERT_NE(pauseMenu, nullptr);
  ASSERT_TRUE(pauseMenu->activeInHierarchy());
  Button* fromPause = SettingsButtonOf(*pauseMenu);
  ASSERT_NE(fromPause, nullptr);
  fromPause->onClick.Invoke();
  Step();
  EXPECT_TRUE(Screen().activeInHierarchy());
  Key(KeyCode::Escape);
  EXPECT_FALSE(Screen().activeSelf()) << "Escape closes the screen first";
  EXPECT_TRUE(pauseMenu->activeInHierarchy()) << "and the run stays paused";
  EXPECT_FLOAT_EQ(time().timeScale, 0);
  Key(KeyCode::Escape);
  EXPECT_FALSE(pauseMenu->activeInHierarchy()) << "the next Escape resumes";
}

}  // namespace
}  // namespace tv
