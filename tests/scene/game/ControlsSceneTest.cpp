// The driving actions on the keyboard and the gamepad, through the input layer as the
// window delivers them: each one's default key and pad button work it in a run.
#include <functional>

#include "cameras/CarCameraScript.h"
#include "car/BoundCarController.h"
#include "car/MobileCarController.h"
#include "car/lights/LightRules.h"
#include "car/lights/PlayerLight.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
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

}  // namespace
}  // namespace tv
