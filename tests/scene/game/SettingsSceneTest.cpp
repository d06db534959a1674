// The settings screen in the whole game scene: opened from the main menu and from
// the pause menu, and closed by Escape like a pop-up without resuming the run; the
// sound volumes set over a paused run reach the sounds already playing, and the
// cloud panel opened over it takes the keys while it is open.
#include <algorithm>

#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/settings/SettingsNavigator.h"
#include "flow/settings/VolumeController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/music/MusicPlayer.h"
#include "scoring/selectedgamecar.h"
#include "traffic/TrafficLods.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiSystem.h"
#include "scene/game/GameScene.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

// Drives the whole game scene without a window: a test invokes buttons' click events or queues
// keys, steps frames, then reads back which objects are active, what is selected and how loud the
// sources are. SetUp builds the scene afresh for each test and runs its first frame. From there a
// test opens the settings either straight from the main menu or through OpenFromAPausedRun, which
// needs the main menu still up because it starts the run itself. Input and clicks are checked
// after a Step, since the scene answers them as frames run.
class SettingsSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    // The builder has to be set before LoadSceneNow, which is what puts the game scene in place;
    // the Step after it gives the new objects their first frame.
    engine().SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine().LoadSceneNow();
    Step();
  }
  // The "Settings" button under `menu`.
  Button* SettingsButtonOf(const Ref<SceneObject>& menu) {
    // The true takes in inactive objects too, so a button is found even while its menu is hidden.
    for (Button* b : menu->GetComponentsInChildren<Button>(true))
      if (b->gameObject().name() == "Settings") return b;
    return nullptr;
  }
  // Starts a traffic run, pauses it and opens the settings from the pause menu;
  // the pause menu, or nullptr when a step failed.
  SceneObject* OpenFromAPausedRun() {
    auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
    links.modes->SelectTrafficMode();
    links.PressStart();
    Step(3);
    // Pausing makes sense only in a run that has begun, so a start that did not take within the
    // three frames ends here, and the caller's ASSERT_NE reports it.
    if (!GameStart::obj || !GameStart::obj->gameStarted) return nullptr;
    GameStart::obj->HintForStreetRacingClose();
    Step();
    links.pause->PauseGame();
    Step();
    SceneObject* pauseMenu = nullptr;
    for (SceneObject* r : scene().roots())
      if (Transform* t = r->transform().Find("PauseMenu")) pauseMenu = &t->gameObject();
    if (!pauseMenu || !pauseMenu->activeInHierarchy()) return nullptr;
    Button* fromPause = SettingsButtonOf(*pauseMenu);
    if (!fromPause) return nullptr;
    fromPause->onClick.Invoke();
    Step();
    return Screen().activeInHierarchy() ? pauseMenu : nullptr;
  }
  // Looked up afresh on each call, inactive objects included: the tests also ask for the screen
  // after Escape has switched it off.
  SceneObject& Screen() { return scene().FindObjectOfType<SettingsNavigator>(true)->gameObject(); }
  void Key(KeyCode k) {
    // Press and release get a frame each, so two calls with the same key count as two presses, as
    // the double Escape on the pause menu needs.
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

  // Runs on in the same scene, so the screen opened here has already been opened and closed once
  // from the main menu.
  SceneObject* pauseMenu = OpenFromAPausedRun();
  ASSERT_NE(pauseMenu, nullptr);
  Key(KeyCode::Escape);
  EXPECT_FALSE(Screen().activeSelf()) << "Escape closes the screen first";
  EXPECT_TRUE(pauseMenu->activeInHierarchy()) << "and the run stays paused";
  EXPECT_FLOAT_EQ(time().timeScale, 0);
  Key(KeyCode::Escape);
  EXPECT_FALSE(pauseMenu->activeInHierarchy()) << "the next Escape resumes";
}

// Every control the game puts on the screen (its links, the cloud and the controls
// entry among them) is on the keys' and the pad's way through it.
TEST_F(SettingsSceneTest, KeysAndThePadReachEveryControlOnTheScreen) {
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  SettingsButtonOf(links.mainMenu)->onClick.Invoke();
  Step();
  const SettingsNavigator& nav = *Screen().GetComponent<SettingsNavigator>();
  const std::vector<Selectable*> usable = nav.Usable();
  int controls = 0;
  for (Selectable* s : Screen().GetComponentsInChildren<Selectable>()) {
    // Disabled or non-interactable controls are passed over, as the keys are not expected to stop
    // on them.
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    ++controls;
    EXPECT_NE(std::find(usable.begin(), usable.end(), s), usable.end())
        << s->gameObject().name() << " under " << s->transform().parent()->gameObject().name();
  }
  // Guards the loop above, which would pass without checking anything if no control were found.
  EXPECT_GT(controls, 40) << "the whole screen was walked";
}

TEST_F(SettingsSceneTest, TheCloudPanelOverTheScreenTakesTheKeysUntilItCloses) {
  auto& links = *scene().FindObjectOfType<scene::GameSceneLinks>();
  SettingsButtonOf(links.mainMenu)->onClick.Invoke();
  Step();
  Button* open = nullptr;
  for (Button* b : Screen().GetComponentsInChildren<Button>())
    if (b->gameObject().name() == "CloudSave") open = b;
  ASSERT_NE(open, nullptr);
  open->onClick.Invoke();
  Step();
  SceneObject* panel = nullptr;
  for (SceneObject* r : scene().roots())
    if (Transform* t = r->transform().Find("DeleteCloudSave")) panel = &t->gameObject();
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  const EventSystem* es = EventSystem::Current(*open);
  ASSERT_NE(es, nullptr);
  // Anything selected beyond the panel gets a prefix, so a control named Input elsewhere reads
  // "outside: Input" and cannot pass for the panel's own.
  auto selected = [&]() -> std::string {
    SceneObject* o = es->currentSelectedGameObject();
    if (!o) return "nothing";
    return o->transform().IsChildOf(panel->transform()) ? o->name() : "outside: " + o->name();
  };

  EXPECT_EQ(selected(), "Input") << "opening selects the panel's first control";
  // The third Down wraps from Close back to Input, which leaves the text field selected for the
  // Return that follows.
  for (const char* next : {"Confirm", "Close", "Input"}) {
    Key(KeyCode::DownArrow);
    EXPECT_EQ(selected(), next) << "Down stays in the panel";
  }
  Key(KeyCode::Return);
  auto* field = panel->GetComponentInChildren<TextField>();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isFocused()) << "Return on the field starts typing";
  const std::string before = field->text();
  // The text is queued ahead of the Return and both arrive in the same frame, so the field must
  // take the letters before it stops editing.
  input().QueueText("ab");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused()) << "and the next Return ends it";
  EXPECT_EQ(field->text(), before + "ab");

  Key(KeyCode::Escape);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(Screen().activeInHierarchy()) << "Escape closes the panel, not the screen under it";
  Key(KeyCode::DownArrow);
  // rfind from position 0 gives 0 only when the string starts with the prefix, so "nothing" fails
  // here as well as a control in the panel.
  EXPECT_EQ(selected().rfind("outside: ", 0), 0u) << "the screen has the keys again";
}

TEST_F(SettingsSceneTest, SoundVolumesChangedInAPausedRunAreHeardAtOnce) {
  ASSERT_NE(OpenFromAPausedRun(), nullptr);
  // The sources are gathered before a slider moves, so the checks below look at the same ones that
  // were there when the run was paused.
  std::vector<AudioSource*> engineSources, trafficSources;
  for (EngineSoundVoice* v : scene().FindObjectsOfType<EngineSoundVoice>())
    if (v->source()) engineSources.push_back(v->source());
  for (TrafficLods* car : scene().FindObjectsOfType<TrafficLods>())
    if (auto* s = car->GetComponent<AudioSource>()) trafficSources.push_back(s);
  ASSERT_FALSE(engineSources.empty()) << "the player's engine is heard";
  ASSERT_FALSE(trafficSources.empty()) << "and the traffic";
  selectedgamecar* run = scene().FindObjectOfType<selectedgamecar>();
  ASSERT_TRUE(run && run->leftAudio && run->rightAudio);

  const float listener = AudioListener::Volume(engine());
  for (VolumeController* c : scene().FindObjectsOfType<VolumeController>()) {
    // Engine and traffic get different values, so neither group can pass with the other's volume;
    // the remaining sliders get 0.4, except the global one, which the next line leaves alone.
    const float v = c->volumeType == VolumeType::engine ? 0.3f : c->volumeType == VolumeType::traffic ? 0.2f : 0.4f;
    if (c->volumeType != VolumeType::global) c->volumeSlider->value(v);
  }
  Step();
  for (AudioSource* s : engineSources) EXPECT_FLOAT_EQ(s->volume, 0.3f);
  for (AudioSource* s : trafficSources) EXPECT_FLOAT_EQ(s->volume, 0.2f);
  // The sounds at the car's sides play at three quarters of their slider: 0.4 gives 0.3.
  EXPECT_FLOAT_EQ(run->leftAudio->volume, 0.4f * 0.75f);
  EXPECT_FLOAT_EQ(run->rightAudio->volume, 0.4f * 0.75f);
  ASSERT_NE(scene().FindObjectOfType<MusicPlayer>(), nullptr);
  // The music's slider is scaled by the stored master level: at a level of 0.5, 0.4 would come out
  // as 0.2.
  EXPECT_FLOAT_EQ(scene().FindObjectOfType<MusicPlayer>()->volume, 0.4f * prefs().GetFloat("volumelevel"))
      << "the music too, under the master volume";
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), listener) << "the master volume is not one of them";
  EXPECT_FLOAT_EQ(time().timeScale, 0) << "all while the run stays paused";
}

}  // namespace
}  // namespace tv
