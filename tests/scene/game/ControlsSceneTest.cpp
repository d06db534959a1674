// The driving actions on the keyboard and the gamepad, through the input layer as the
// window delivers them: each one's default key and pad button work it in a run.
#include <functional>
#include <set>

#include "cameras/CarCameraScript.h"
#include "car/BoundCarController.h"
#include "car/MobileCarController.h"
#include "car/lights/LightRules.h"
#include "car/lights/PlayerLight.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/settings/ControlsMenu.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/ControlBindings.h"
#include "scene/game/GameScene.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"

namespace tv {
namespace {

class ControlsSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder(test::GameSceneBuilder(autopilot));
  }
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(true); }
  SceneObject* car() { return selectedgamecar::obj ? selectedgamecar::obj->selectedCar.get() : nullptr; }
  void StartRun() {
    prefs().SetInt("FirstStreetRacing", 3);  // a returning player: no first-run hint
    engine().LoadSceneNow();
    Step();
    links().modes->SelectTrafficMode();
    links().PressStart();
    Step(3);
    ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
    ASSERT_NE(car(), nullptr);
  }
  // Holds (or lets go of) what works `action` on the keyboard or on the pad: a
  // trigger or a stick direction as its axis, the way the window backend sends them.
  void Hold(Action action, bool pad, bool down) {
    if (!pad) return input().QueueKey(BoundKey(prefs(), action), down);
    const PadButton b = BoundPad(prefs(), action);
    const float v = down ? 1.0f : 0.0f;
    switch (b) {
      case PadButton::RightTrigger: return input().SetAxis("Throttle", v);
      case PadButton::LeftTrigger: return input().SetAxis("Brake", v);
      case PadButton::StickLeft: return input().SetAxis("Horizontal", -v);
      case PadButton::StickRight: return input().SetAxis("Horizontal", v);
      default: return input().QueuePadButton(b, down);
    }
  }
  // The car's key and pad input as the next physics step takes it.
  struct Driven {
    float throttle = 0, brake = 0, steer = 0, handbrake = 0;
    int gearChange = 0;
  };
  Driven Drive() {
    Driven d;
    float clutch = 0;
    bool start = false;
    int gear = 0;
    auto* c = car()->GetComponent<BoundCarController>();
    c->GetInput(d.throttle, d.brake, d.steer, d.handbrake, clutch, start, gear);
    const auto* drivetrain = car()->GetComponentInChildren<vehicle::Drivetrain>();
    d.gearChange = gear - drivetrain->gear;
    return d;
  }
  void Key(KeyCode key) {
    input().QueueKey(key, true);
    Step();
    input().QueueKey(key, false);
    Step();
  }
  void Pad(PadButton button) {
    input().QueuePadButton(button, true);
    Step();
    input().QueuePadButton(button, false);
    Step();
  }
  SceneObject& Named(const char* name) {
    SceneObject* o = scene().Find(name);
    if (!o)
      for (Button* b : scene().FindObjectsOfType<Button>(true))
        if (b->gameObject().name() == name) o = &b->gameObject();
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void Click(const char* name) {
    Named(name).GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
  SceneObject* Selected() { return EventSystem::Current(*scene().FindObjectOfType<ControlsMenu>(true))->currentSelectedGameObject(); }
  std::string CaptionOf(const char* name) {
    return Named(name).transform().Find("Label")->gameObject().GetComponent<Text>()->text;
  }
  std::string Message() { return scene().Find("Message")->GetComponent<Text>()->text; }
  // The settings' way in, as the player takes it.
  ControlsMenu& OpenControls() {
    engine().LoadSceneNow();
    Step();
    Click("Settings");
    Click("SettingsControls");
    ControlsMenu* menu = scene().FindObjectOfType<ControlsMenu>();
    EXPECT_NE(menu, nullptr) << "open";
    return *menu;
  }
  bool autopilot = false;
};

TEST_F(ControlsSceneTest, EveryActionWorksFromItsKeyAndFromItsPadButton) {
  struct Case {
    Action action;
    // Called after the press's frame, while it is held; true when it had its effec
    std::function<bool()> worked;
  };
  const Case cases[] = {
      {Action::Throttle, [this] { return Drive().throttle == 1; }},
      {Action::Brake, [this] { return Drive().brake == 1; }},
      {Action::SteerLeft, [this] { return Drive().steer == -1; }},
      {Action::SteerRight, [this] { return Drive().steer == 1; }},
      {Action::Handbrake, [this] { return Drive().handbrake == 1; }},
      {Action::ShiftUp, [this] { return Drive().gearChange == 1; }},
      {Action::ShiftDown, [this] { return Drive().gearChange == -1; }},
      {Action::Nitro, [this] { return car()->GetComponent<MobileCarController>()->nitro; }},
      {Action::SlowMotion, [this] { return time().timeScale == 0.5f; }},
      {Action::Lights, [] { return PlayerLight::nightLight; }},
      {Action::LeftIndicator, [] { return PlayerLight::indicatorStatus == kLeftIndicator; }},
      {Action::RightIndicator, [] { return PlayerLight::indicatorStatus == kRightIndicator; }},
      {Action::Hazards, [] { return PlayerLight::indicatorStatus == kHazard; }},
      {Action::RearView, [] { return CarCameraScript::rearView; }},
      {Action::View, [this] { return prefs().GetInt("camera") != 1; }},
      {Action::ResetCar, [this] { return car()->transform().position().magnitude() < 1; }},
      {Action::Pause, [this] { return time().timeScale == 0; }},
  };
  ASSERT_EQ(std::size(cases), kActionCount) << "every action is tried";
  for (const bool pad : {false, true}) {
    prefs().SetInt("nitro", 1);
    prefs().SetInt("slowmotion", 1);
    prefs().SetInt("camera", 1);  // the chase view, which has the rear view
    StartRun();
    if (HasFatalFailure()) return;
    car()->transform().position({30, 1, 40});  // away from where a reset puts it
    PlayerLight::nightLight = false;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ActionName(c.action)) + (pad ? " on the pad" : " on the keyboard"));
      EXPECT_FALSE(c.worked()) << "before the press";
      Hold(c.action, pad, true);
      Step();
      EXPECT_TRUE(c.worked());
      Hold(c.action, pad, false);
      Step();
    }
  }
}

// Keys and the pad reach every control of the screen, and a binding is changed by
// pressing its button and then the new key or pad button.
TEST_F(ControlsSceneTest, TheScreenRemapsAKeyAndAPadButtonWhichHoldAfterARestart) {
  ControlsMenu& menu = OpenControls();
  if (HasFatalFailure()) return;
  std::set<std::string> reached;
  for (size_t i = 0; i < 2 * kActionCount + 2; ++i) {
    ASSERT_NE(Selected(), nullptr);
    reached.insert(Selected()->name());
    i % 2 ? Key(KeyCode::DownArrow) : Pad(PadButton::DpadDown);
  }
  EXPECT_EQ(reached.size(), 2 * kActionCount + 2) << "every binding, Reset and Close";
  EXPECT_TRUE(reached.contains("Restore") && reached.contains("Close") && reached.contains("Pad_nitro"));

  // Nitro's key: Return on its button, then J.
  EventSystem::Current(menu)->SetSelectedGameObject(&Named("Key_nitro"));
  Key(KeyCode::Return);
  ASSERT_TRUE(menu.listening());
  EXPECT_TRUE(menu.prompt->activeInHierarchy());
  Key(KeyCode::J);
  EXPECT_FALSE(menu.listening());
  EXPECT_FALSE(menu.prompt->activeInHierarchy());
  EXPECT_EQ(CaptionOf("Key_nitro"), "J");
  EXPECT_EQ(Selected(), &Named("Key_nitro")) << "the focus stays where it was";
  // Its pad button: A on its button, then the left stick pushed up.
  EventSystem::Current(menu)->SetSelectedGameObject(&Named("Pad_nitro"));
  Pad(PadButton::A);
  ASSERT_TRUE(menu.listening());
  input().SetAxis("Vertical", 1);
  Step();
  input().SetAxis("Vertical", 0);
  Step(2);
  EXPECT_FALSE(menu.listening());
  EXPECT_EQ(Selected(), &Named("Pad_nitro")) << "the push that was the answer moved nothing";
  EXPECT_EQ(CaptionOf("Pad_nitro"), Localization::Of(engine()).Get("pad_stick_up"));
  EXPECT_EQ(prefs().GetString("bind.key.nitro"), "j");
  EXPECT_EQ(prefs().GetString("bind.pad.nitro"), "stick up");

  // Escape, the pad's Back and Cancel stop the wait and bind nothing; Escape leaves the screen open.
  for (int how = 0; how < 3; ++how) {
    Click("Key_lights");
    ASSERT_TRUE(menu.listening());
    if (how == 0) Key(KeyCode::Escape);
    if (how == 1) Pad(PadButton::Back);
    if (how == 2) Click("Cancel");
    EXPECT_FALSE(menu.listening()) << how;
    EXPECT_TRUE(menu.gameObject().activeInHierarchy()) << how;
  }
  EXPECT_EQ(BoundKey(prefs(), Action::Lights), KeyCode::L);

  // After a restart of the scene, in a run: J and the stick work nitro, N no longer does.
  prefs().SetInt("nitro", 1);
  StartRun();
  if (HasFatalFailure()) return;
  auto nitro = [&] { return car()->GetComponent<MobileCarController>()->nitro; };
  for (int how = 0; how < 3; ++how) {
    how == 0 ? input().QueueKey(KeyCode::J, true) : how == 1 ? input().SetAxis("Vertical", 1) : input().QueueKey(KeyCode::N, true);
    Step();
    EXPECT_EQ(nitro(), how < 2) << how;
    how == 0 ? input().QueueKey(KeyCode::J, false) : how == 1 ? input().SetAxis("Vertical", 0) : input().QueueKey(KeyCode::N, false);
    Step();
    EXPECT_FALSE(nitro());
  }
}

TEST_F(ControlsSceneTest, AKeyOrButtonAnotherActionHasIsRefusedNamingItAndResetRestoresTheDefaults) {
  Localization& loc = Localization::Of(engine());
  ControlsMenu& menu = OpenControls();
  if (HasFatalFailure()) return;
  Click("Key_nitro");
  SceneObject* focus = Selected();
  Key(KeyCode::DownArrow);  // the brake's
  EXPECT_FALSE(menu.listening());
  EXPECT_EQ(BoundKey(prefs(), Action::Nitro), KeyCode::N) << "refused";
  EXPECT_NE(Message().find(loc.Get("controls_brake")), std::string::npos) << Message();
  EXPECT_EQ(Selected(), focus) << "the arrow moved nothing while it was the answer";
  Click("Pad_nitro");
  Pad(PadButton::Y);  // the view's
  EXPECT_EQ(BoundPad(prefs(), Action::Nitro), PadButton::A);
  EXPECT_NE(Message().find(loc.Get("controls_view")), std::string::npos) << Message();

  Click("Key_view");
  Key(KeyCode::F5);
  Click("Pad_hazards");
  Pad(PadButton::RightShoulder);  // the shift's: refused
  Click("Pad_hazards");
  Pad(PadButton::DpadLeft);  // the left indicator's: refused
  EXPECT_NE(Message().find(loc.Get("controls_indicator_left")), std::string::npos) << Message();
  Click("Pad_shift_up");
  Pad(PadButton::RightStick);  // the rear view's: refused
  EXPECT_EQ(BoundPad(prefs(), Action::ShiftUp), PadButton::RightShoulder);
  ASSERT_EQ(BoundKey(prefs(), Action::View), KeyCode::F5);
  EXPECT_EQ(CaptionOf("Key_view"), "F5");
  Click("Restore");
  EXPECT_EQ(Message(), loc.Get("controls_restored"));
  EXPECT_EQ(CaptionOf("Key_view"), "V");
  for (const ActionDefaults& row : ActionTable()) {
    EXPECT_EQ(BoundKey(prefs(), row.action), row.key) << row.name;
    EXPECT_EQ(BoundPad(prefs(), row.action), row.pad) << row.name;
  }
}

// The pause menu opens the screen too; closing it goes back to the pause, still paused.
TEST_F(ControlsSceneTest, ThePauseMenuOpensTheScreenAndEscapeGoesBackToIt) {
  StartRun();
  if (HasFatalFailure()) return;
  Key(KeyCode::P);
  ASSERT_EQ(time().timeScale, 0);
  Click("PauseControls");
  ControlsMenu* menu = scene().FindObjectOfType<ControlsMenu>();
  ASSERT_NE(menu, nullptr);
  Key(KeyCode::Escape);
  EXPECT_FALSE(menu->gameObject().activeInHierarchy());
  EXPECT_EQ(time().timeScale, 0) << "still paused";
}

}  // namespace
}  // namespace tv
