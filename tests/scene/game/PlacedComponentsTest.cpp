// The assembled game walked as a player meets it (menu, traffic run, drift run): each
// component sits on the object it belongs to and has its effect in the run.
#include <cmath>

#include "cameras/ButtonDragBlock.h"
#include "car/CarReset.h"
#include "car/DrivingControls.h"
#include "car/BoundCarController.h"
#include "car/MobileCarController.h"
#include "car/SetSensitivity.h"
#include "car/controls/TouchPads.h"
#include "car/dashboard/EngineSoundBridge.h"
#include "car/dashboard/FlatOdometer.h"
#include "car/lights/LightButtons.h"
#include "environment/MorningTimeSignal.h"
#include "environment/TimedLighting.h"
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/GraphicsDependents.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "flow/Popups.h"
#include "flow/UiSoundAndQuit.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/enginesound/EngineSoundVoice.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "roads/DistanceToObject.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "scoring/ProductCheckerReference.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"
#include "tools/Autopilot.h"
#include "traffic/ContactHandlers.h"
#include "traffic/CreateTraffic.h"
#include "traffic/TrafficRandomElements.h"
#include "traffic/TrafficSliders.h"

namespace tv {
namespace {

// Fixture for walking the assembled game. SetUp only registers the scene builder, and nothing is
// built until a test calls Load or StartRun, so a test can first write the stored values the scene
// will start from. Both may be called again within a test, and each call builds the scene anew.
class PlacedComponentsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    // The flag is still false at this point. A test sets it in its body, after SetUp and before
    // its Load, so the builder has to see the member itself and not its value at this moment.
    engine().SetSceneBuilder(test::GameSceneBuilder(autopilot));
  }
  void Load() {
    // One frame runs after the load, so tests look at a scene that has already stepped once.
    engine().LoadSceneNow();
    Step();
  }
  // Looked up on each call instead of kept, because a Load or a restart replaces the scene and a
  // kept reference would point into the old one.
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(true); }
  // Null until a car has been handed to the run. StartRun asserts that it is there, so tests use
  // the result unchecked after it.
  SceneObject* car() { return selectedgamecar::obj ? selectedgamecar::obj->selectedCar.get() : nullptr; }
  // A run as a returning player starts it: the first-run hint is behind them.
  void StartRun(GameMode mode = GameMode::Traffic, int track = 0) {
    prefs().SetInt("FirstStreetRacing", 3);
    // Drift keeps its track under a key of its own. The write comes before Load so that the scene
    // comes up on that track, and the default 0 replaces any track stored earlier in the test.
    prefs().SetInt(mode == GameMode::Drift ? "driftTrack" : "track", track);
    Load();
    // Modes other than Drift take the traffic branch, so this helper cannot start a race track
    // run.
    if (mode == GameMode::Drift)
      links().modes->SelectDriftMode();
    else
      links().modes->SelectTrafficMode();
    links().PressStart();
    Step(3);
    // A fatal assertion needs a void function and returns from this helper, not from the test that
    // called it.
    ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
    ASSERT_NE(car(), nullptr);
  }
  // Key down for one frame and up in the next, so each press costs two frames and leaves no key
  // held. Frames handle input at time scale 0 too, which is how Escape can resume a paused run.
  void Press(KeyCode key) {
    input().QueueKey(key, true);
    Step();
    input().QueueKey(key, false);
    Step();
  }
  // Walks the trees of the roots in order and returns the first match. Whether an object is active
  // plays no part, so hidden panels are found as well. With no match it returns null, and many
  // callers use the result unchecked, so a renamed object shows up there.
  SceneObject* Named(const char* name) {
    for (SceneObject* o : scene().roots())
      if (SceneObject* f = FindIn(*o, name)) return f;
    return nullptr;
  }
  // Depth first, and the object itself is tested before its children: of two objects with the same
  // name on one branch, the outer one wins. Also used on its own to search within a single panel.
  static SceneObject* FindIn(SceneObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (Transform* c : o.transform().children())
      if (SceneObject* f = FindIn(c->gameObject(), name)) return f;
    return nullptr;
  }
  // Has to be set before Load, since the builder runs there.
  bool autopilot = false;
};

TEST_F(PlacedComponentsTest, TheMenuCarriesItsComponentsAndItsButtonsClick) {
  Load();
  SceneObject& game = links().gameObject();
  EXPECT_NE(game.GetComponent<BackKeys>(), nullptr);
  EXPECT_NE(game.GetComponent<AudioListener>(), nullptr) << "the menu has a listener for its clicks";
  EXPECT_NE(Named("loading")->GetComponent<LevelLoad>(), nullptr);
  for (const char* mode : {"TrafficMode", "DriftMode"}) EXPECT_NE(Named(mode)->GetComponent<SetMode>(), nullptr) << mode;
  EXPECT_NE(links().mainMenu->GetComponent<SetActiveDependsOnPlatform>(), nullptr);
  EXPECT_NE(Named("Shop")->GetComponent<NGUI_OnClick_Activate>(), nullptr);
  EXPECT_NE(carselector::obj->buyButton->GetComponent<buttondragblock>(), nullptr);
  EXPECT_NE(Named("GarageCamera")->GetComponent<EffectController>(), nullptr);
  EXPECT_FALSE(scene().FindObjectsOfType<MorningTimeSignal>(true).empty());
  EXPECT_FALSE(scene().FindObjectsOfType<PPGraphicsLevelDepended>(true).empty());
  // Inactive objects are searched too, as a traffic world may be switched off while the menu is
  // up.
  for (CreateTraffic* t : scene().FindObjectsOfType<CreateTraffic>(true)) {
    EXPECT_NE(t->GetComponent<TrafficSpeedCustomize>(), nullptr) << t->name();
    EXPECT_NE(t->GetComponent<TrafficVolumeCustomize>(), nullptr) << t->name();
  }
  // The car on show is the car that will be driven: it carries what a run needs.
  SceneObject& shown = *carselector::obj->selectedGameCar;
  // Gathers the parts into one list of flags. The sound bridge is searched for with inactive
  // children included, because its object is switched off on the stage, as the next check demands.
  for (bool has : {shown.GetComponent<BoundCarController>() != nullptr, shown.GetComponent<SetSensitivity>() != nullptr,
                   shown.GetComponent<DistanceToObject>() != nullptr,
                   shown.GetComponentInChildren<EngineSoundBridge>(true) != nullptr})
    EXPECT_TRUE(has);
  EXPECT_EQ(shown.GetComponentInChildren<EngineSoundBridge>(true)->gameObject().activeSelf(), false)
      << "the stage is silent";
  // The singleton may not be set while the menu is up; the list is then read from the component
  // found in the scene, inactive or not.
  EXPECT_FALSE(selectedgamecar::obj ? selectedgamecar::obj->overtakes.empty()
                                    : scene().FindObjectOfType<selectedgamecar>(true)->overtakes.empty());

  Button* start = Named("Start")->GetComponent<Button>();
  // No frame runs between the click and the checks below, so the sound has to start within the
  // click's own handlers.
  start->onClick.Invoke();  // a click: its sound plays (the run then starts)
  ASSERT_TRUE(PlaySoundUI::_audioSource);
  EXPECT_TRUE(PlaySoundUI::_audioSource->isPlaying());
}

TEST_F(PlacedComponentsTest, PopUpsCloseByButtonAndEscapeAndNoneSurvivesIntoARun) {
  Load();  // a fresh store: the bonus panel is offered
  SceneObject* bonus = Named("GetBonusMenu");
  ASSERT_TRUE(bonus && bonus->activeInHierarchy());
  ASSERT_NE(bonus->GetComponent<PopupPanel>(), nullptr);
  Press(KeyCode::Escape);
  EXPECT_FALSE(bonus->activeSelf()) << "Escape closes the bonus offer";

  // Short of coins in the shop: the notice has a close button.
  auto* shop = scene().FindObjectOfType<ProductCheckerReference>(true);
  // The shop and the notice are switched on directly, without going through a refused purchase.
  SetActiveIfAlive(shop->shopMenu, true);
  SetActiveIfAlive(shop->noMoneyMenu, true);
  Step();
  Button* close = Named("CloseNoMoney")->GetComponent<Button>();
  close->onClick.Invoke();
  EXPECT_FALSE(shop->noMoneyMenu->activeSelf());
  // Opened once more after the close button has been tried; otherwise the notice would be shut
  // before the run began and the last checks would prove nothing about Start.
  SetActiveIfAlive(shop->noMoneyMenu, true);
  Step();
  links().PressStart();
  Step(3);
  // Asks for visibility in the hierarchy, so it is enough that Start hides a parent of the panel.
  EXPECT_FALSE(shop->noMoneyMenu->activeInHierarchy()) << "no pop-up stays over the road";
  EXPECT_FALSE(shop->shopMenu->activeInHierarchy());
}

TEST_F(PlacedComponentsTest, EscapeAndPPauseAndEscapeResumes) {
  StartRun();
  Press(KeyCode::Escape);
  // The time scale is how a pause is read here: 0 while paused, 1 while running.
  EXPECT_FLOAT_EQ(time().timeScale, 0);
  Press(KeyCode::Escape);
  EXPECT_FLOAT_EQ(time().timeScale, 1);
  Press(KeyCode::P);
  EXPECT_FLOAT_EQ(time().timeScale, 0);
}

// The window losing the focus or the pad unplugged pauses a run under way (not the
// menu); the run stays paused until the player resumes it.
TEST_F(PlacedComponentsTest, FocusLossAndAnUnpluggedPadPauseARunAndOnlyThePlayerResumes) {
  // Each round loads twice: once to interrupt the menu, then again inside StartRun to interrupt a
  // run.
  for (const bool focus : {true, false}) {
    SCOPED_TRACE(focus ? "focus lost" : "pad unplugged");
    const auto interrupt = [&] {
      focus ? input().QueueFocusLost() : input().QueuePadRemoved();
      Step();
    };
    Load();
    interrupt();
    EXPECT_FALSE(links().pause->pause->activeInHierarchy()) << "the menu does not pause";
    EXPECT_FLOAT_EQ(time().timeScale, 1);
    StartRun();
    interrupt();
    EXPECT_TRUE(links().pause->pause->activeInHierarchy());
    EXPECT_FLOAT_EQ(time().timeScale, 0);
    // Half a second of frames at 60 a second, to show that the pause does not end by itself.
    Step(30);
    interrupt();  // again while paused: still paused, not toggled back
    EXPECT_FLOAT_EQ(time().timeScale, 0) << "it waits for the player";
    Press(KeyCode::Escape);
    EXPECT_FLOAT_EQ(time().timeScale, 1);
  }
}

// On a desktop the pedals and steering pads fade once a key or the pad drives, and
// the next touch brings them back; the car's other buttons stay.
TEST_F(PlacedComponentsTest, TheTouchPadsHideOnAKeyOrPadAndReturnOnATouch) {
  StartRun();
  TouchPads* pads = scene().FindObjectOfType<TouchPads>();
  ASSERT_NE(pads, nullptr);
  SceneObject* gas = Named("Throttle");
  ASSERT_NE(gas, nullptr);
  UiSystem& ui = *engine().service<UiSystem>();
  // Taken once, while the pads are shown; the same point is used again after they have faded.
  const Vector2 onGas = gas->GetComponent<RectTransform>()->screenRect().center();
  // True when the topmost thing under that point belongs to the pedal. A hit on a graphic below
  // the pedal in the tree counts, as the pedal need not be the object hit.
  const auto gasUnder = [&] {
    const UiRaycastHit hit = ui.Raycast(onGas);
    return hit && hit.object->transform().IsChildOf(gas->transform());
  };
  EXPECT_TRUE(pads->shown());
  EXPECT_TRUE(gasUnder());
  Press(KeyCode::UpArrow);
  EXPECT_FALSE(pads->shown()) << "a key drives";
  EXPECT_TRUE(gasUnder()) << "a touch on the faded pedal still works it";
  // The touch is near the screen's origin and not at the pedal's centre: a touch need not land on
  // a pad to bring the pads back.
  input().QueuePointerDown(0, {10, 10});
  Step();
  input().QueuePointerUp(0, {10, 10});
  Step();
  EXPECT_TRUE(pads->shown()) << "a touch brings them back";
  input().SetAxis("Throttle", 1);  // the pad's trigger
  Step();
  EXPECT_FALSE(pads->shown()) << "a pad drives";
  // The trigger is let go before the mouse is tried. Were the axis still held, it could itself
  // keep the pads hidden and the mouse check would prove nothing.
  input().SetAxis("Throttle", 0);
  input().QueuePointerDown(kMousePointerId, {10, 10});
  Step();
  EXPECT_FALSE(pads->shown()) << "the mouse is not a touch";
}

TEST_F(PlacedComponentsTest, StartDrivesTheCarOnShowOnlyWhenItIsThePlayers) {
  // A car not owned yet: the player's own comes back on show, a notice says why, and
  // nothing starts until Start is pressed again.
  prefs().SetInt("lanefarer_record", 0);
  Load();
  carselector& garage = *carselector::obj;
  // Copied as text, because the name is compared after the garage has changed the car on show.
  const std::string owned = garage.selectedGameCar->name();
  garage.NextCar();
  // Makes sure the garage really moved on; otherwise the later check for the player's own car
  // would hold without anything having been put back.
  ASSERT_NE(garage.selectedGameCar->name(), owned);
  links().modes->SelectTrafficMode();
  links().PressStart();
  Step(3);
  EXPECT_FALSE(GameStart::obj && GameStart::obj->gameStarted) << "no run on a car that is not the player's";
  EXPECT_EQ(garage.selectedGameCar->name(), owned) << "the player's car is back on show";
  ASSERT_TRUE(garage.selectedMark);
  EXPECT_TRUE(garage.selectedMark->activeInHierarchy());
  SceneObject* notice = Named("NotOwnedNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy()) << "the player is told";
  links().PressStart();
  Step(3);
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted) << "the next press starts the run";
  EXPECT_EQ(car()->name(), owned);
  EXPECT_FALSE(notice->activeInHierarchy());

  // A car the player owns but had not selected: Start drives it and selects it.
  prefs().SetInt("currentcar1status", 1);  // the car at sort position 1 has id 1
  Load();
  // Read through the singleton again, since the Load above replaced the garage that the earlier
  // reference named. One step on from the first car shows sort position 1, id 1, which is the
  // value expected under selectedcar at the end.
  carselector::obj->NextCar();
  const std::string browsed = carselector::obj->selectedGameCar->name();
  links().PressStart();
  Step(3);
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
  EXPECT_EQ(car()->name(), browsed);
  EXPECT_EQ(prefs().GetInt("selectedcar"), 1);
}

TEST_F(PlacedComponentsTest, TheDrivenCarHasItsSoundSensitivityGamepadAndBarrierWarning) {
  // Stored before the run starts, so the car picks it up: sensitivity 1 has to give a steer time
  // of 0.3 and a release time of 0.01.
  prefs().SetFloat("Sensitivity", 1);
  StartRun();
  auto* touch = car()->GetComponent<MobileCarController>();
  EXPECT_NEAR(touch->steerTime, 0.3f, 1e-5f) << "tilt steering follows the stored sensitivity";
  EXPECT_NEAR(touch->steerReleaseTime, 0.01f, 1e-5f);
  EXPECT_TRUE(car()->GetComponent<DistanceToObject>()->barier_left) << "the world's barriers are handed over";

  // The gamepad's trigger drives the game's car.
  input().SetAxis("Throttle", 1);
  const Vector3 start = car()->transform().position();
  RunFor(3.0f);
  EXPECT_GT(Vector3::Distance(car()->transform().position(), start), 5.0f);

  // Inactive children are left out of this search on purpose: the sound that was switched off on
  // the stage has to be on in the run.
  auto* voice = car()->GetComponentInChildren<EngineSoundVoice>();
  ASSERT_NE(voice, nullptr);
  ASSERT_NE(voice->source(), nullptr);
  EXPECT_TRUE(voice->source()->isPlaying()) << "the engine voice plays on the null device";
  const auto* drivetrain = car()->GetComponentInChildren<vehicle::Drivetrain>();
  // Shows that the engine is turning before the two speeds are compared, as two zeros would be
  // equal too.
  EXPECT_GT(voice->rpm, 500.0f);
  EXPECT_FLOAT_EQ(voice->rpm, drivetrain->rpm);
}

TEST_F(PlacedComponentsTest, RPutsACarStuckAgainstTheBarrierBackOnTheRoad) {
  StartRun();
  Transform& t = car()->transform();
  // Nose-first into the right barrier, at rest.
  t.SetPositionAndRotation({11.5f, 0.6f, t.position().z}, Quaternion::Euler(0, 90, 0));
  // Moving the transform does not promise to stop the body, so its speed is cleared; the car
  // should stand against the barrier and not bounce off it.
  if (auto* body = car()->GetComponent<RigidBody>()) body->velocity(Vector3::zero());
  RunFor(1.0f);
  Press(KeyCode::R);
  RunFor(3.0f);  // (0, 0.2, 0) is a little low for the car's springs: it pops up and settles
  EXPECT_NEAR(t.position().x, 0, 0.5f);
  EXPECT_GT(t.position().y, -0.5f);
  EXPECT_LT(t.position().y, 1.5f);
  // An up.y of 0.98 allows about 11 degrees of tilt, and a forward.z of 0.95 about 18 degrees off
  // the road's direction.
  EXPECT_GT(t.up().y, 0.98f) << "upright on its wheels again";
  EXPECT_GT(t.forward().z, 0.95f) << "pointing down the road";
}

TEST_F(PlacedComponentsTest, ACarBelowTheRoadIsPutBackByTheResetUnderIt) {
  StartRun();
  ASSERT_FALSE(scene().FindObjectsOfType<CarResetUnderRoad>().empty()) << "the road modules carry the reset";
  Transform& t = car()->transform();
  // Only the height changes, so the car ends up beneath the stretch of road it was on. Left alone
  // it would keep falling, so a height above -1 half a second later means it was put back.
  t.position({t.position().x, -10, t.position().z});
  RunFor(0.5f);
  EXPECT_GT(t.position().y, -1.0f);
}

TEST_F(PlacedComponentsTest, TheCityKeepsACarSteeredAtTheKerbOnTheMap) {
  StartRun(GameMode::Traffic, 1);  // the city
  Transform& t = car()->transform();
  // At 100 km/h, heading 40 degrees off the road towards the kerb.
  t.SetPositionAndRotation({0, 0.6f, t.position().z}, Quaternion::Euler(0, 40, 0));
  // 28 m/s is about 100 km/h. At 40 degrees the sideways part is 28 * sin 40, about 18 m/s, so an
  // unhindered car would be some 36 m off the centre line after two seconds.
  if (auto* body = car()->GetComponent<RigidBody>()) body->velocity(t.forward() * 28);
  RunFor(2.0f);
  EXPECT_LT(std::fabs(t.position().x), 9.5f) << "kerb line at 8 m";
  EXPECT_GT(t.position().y, -1.0f);
}

TEST_F(PlacedComponentsTest, GameOverHidesTheControlsAndShowsTheStoredBalance) {
  StartRun();
  PlayerCrash* crash = scene().FindObjectOfType<PlayerCrash>();
  ASSERT_NE(crash, nullptr);
  // The lives stay clear of the pause button in the top bar's right corner.
  EXPECT_LT(crash->GetComponent<RectTransform>()->anchoredPosition.x, 0);
  ASSERT_TRUE(crash->BL && crash->BR && crash->gameIcons && crash->panelRotate);
  // Collected while the buttons are still showing. The search skips inactive objects, so after the
  // game-over step it would no longer find them.
  const std::vector<SceneObject*> lights = {
      &scene().FindObjectOfType<LeftIndicatorButton>()->gameObject(), &scene().FindObjectOfType<HeadlightButton>()->gameObject(),
      &scene().FindObjectOfType<WarningIndicatorButton>()->gameObject(),
      &scene().FindObjectOfType<RightIndicatorButton>()->gameObject()};
  EXPECT_TRUE(Named("Throttle")->activeInHierarchy());
  input().SetAxis("Throttle", 1);
  RunFor(2.0f);
  // The lives are emptied directly instead of through crashes, and a single frame must be enough
  // for the panel to appear and the controls to go.
  crash->lifes = 0;
  Step();
  EXPECT_TRUE(crash->gameOverPanel->activeInHierarchy());
  EXPECT_FALSE(Named("Throttle")->activeInHierarchy()) << "no driving controls over the game-over panel";
  EXPECT_FALSE(Named("TurnLeft")->activeInHierarchy());
  for (SceneObject* light : lights) EXPECT_FALSE(light->activeInHierarchy()) << light->name() << " goes too";
  links().pause->PauseGame();  // the top bar's pause button, still on screen
  Step();
  EXPECT_FALSE(links().pause->pause->activeInHierarchy()) << "no pause menu over the game-over panel";
  EXPECT_TRUE(crash->gameOverPanel->activeInHierarchy());
  RunFor(2.0f);  // the car coasts to a stop
  SceneObject* coins = FindIn(*crash->gameOverPanel, "GameOverCoins");
  ASSERT_NE(coins, nullptr);
  const Vector2 at = coins->GetComponent<RectTransform>()->anchoredPosition;
  EXPECT_LT(at.y, 200.0f) << "inside the panel, not over the score";
  // Compared with what the store holds now and not with a fixed number, so the check does not
  // depend on what the run earned.
  EXPECT_EQ(coins->GetComponent<FlatOdometer>()->currentPoints, prefs().GetInt("lanefarer_record"));
}

TEST_F(PlacedComponentsTest, ARestartKeepsTheHighGraphicsLevel) {
  prefs().SetInt("veryfirstlaunch", 1);  // the first launch would store level 1
  prefs().SetInt("graphics", 2);
  StartRun();
  // Graphics level 2 shows here as a physics step of 0.01 s, that is 100 steps a second.
  EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.01f);
  links().restart->RestartGame();
  Step(4);
  // Nobody pressed Start after the restart: it leads straight into a new run, past the menu.
  ASSERT_TRUE(GameStart::obj && GameStart::obj->gameStarted);
  EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.01f) << "the restart path keeps level 2";
}

TEST_F(PlacedComponentsTest, AStoredModeThatIsNoModeDrivesTheDriftWorld) {
  StartRun();
  // Written once the run is under way, because the restart takes its mode from the store, while
  // StartRun goes through the menu's mode selection.
  prefs().SetInt("gameMode", 7);
  links().restart->RestartGame();
  Step(4);
  ASSERT_NE(car(), nullptr);
  EXPECT_EQ(GameStart::mode, GameMode::Drift) << "every mode other than traffic and the race track is drift";
  // Counts active objects only: the traffic world may exist in the scene as long as it is switched
  // off.
  EXPECT_EQ(scene().FindObjectsOfType<CreateTraffic>().size(), 0u) << "the traffic world stays off";
  for (vehicle::CarController* c : car()->GetComponentsInChildren<vehicle::CarController>(true)) {
    EXPECT_FALSE(c->ESP);
    EXPECT_FALSE(c->TCS);
  }
  EXPECT_TRUE(Log::ContainsSince(logMark_, "\"gameMode\" = 7"));
}

TEST_F(PlacedComponentsTest, TheFirstRunTipHoldsTheRunUntilReturnOrEscapeClosesIt) {
  for (const KeyCode key : {KeyCode::Return, KeyCode::Escape}) {
    SCOPED_TRACE(key == KeyCode::Return ? "Return" : "Escape");
    // Zero brings the tip up. StartRun is not used here because it stores 3, which skips the tip.
    // The write is repeated each round since closing the tip may change the stored value.
    prefs().SetInt("FirstStreetRacing", 0);
    Load();
    links().modes->SelectTrafficMode();
    links().PressStart();
    Step(3);
    ASSERT_TRUE(GameStart::obj && GameStart::obj->hintForStreetRacing);
    SceneObject& tip = *GameStart::obj->hintForStreetRacing;
    ASSERT_TRUE(tip.activeInHierarchy());
    const Vector3 start = car()->transform().position();
    // The key stays down through both waits, so the car's standing still is due to the tip and its
    // moving off later needs no new press.
    input().QueueKey(KeyCode::UpArrow, true);  // the player holds the throttle under the tip
    Step(180);
    EXPECT_LT(Vector3::Distance(car()->transform().position(), start), 0.5f) << "the car waits under the tip";
    Press(KeyCode::P);
    EXPECT_FALSE(links().pause->pause->activeInHierarchy()) << "no pause menu under the tip";
    Press(key);
    EXPECT_FALSE(tip.activeInHierarchy());
    // In the Escape round this also shows that the press which closed the tip did not open a pause
    // as well.
    EXPECT_FLOAT_EQ(time().timeScale, 1);
    Step(180);
    // Released at the end, so that the next round starts with no key held.
    input().QueueKey(KeyCode::UpArrow, false);
    Step();
    EXPECT_GT(Vector3::Distance(car()->transform().position(), start), 5.0f) << "the run goes on";
  }
}

TEST_F(PlacedComponentsTest, SliderPedalsShowHowFarTheyArePressed) {
  for (const int sliders : {1, 0}) {
    SCOPED_TRACE("sliderThrottle " + std::to_string(sliders));
    prefs().SetInt("sliderThrottle", sliders);
    StartRun();
    // The two arrays run in step: index 0 is the throttle and its value, index 1 the brake and its
    // value. The values are static members, shared by all pedals and not tied to one scene.
    Pedal* pedals[2] = {scene().FindObjectOfType<Throttle>(), scene().FindObjectOfType<Brake>()};
    float* values[2] = {&Throttle::throttleSliderValue, &Brake::brakeSliderValue};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "GAS" : "BRAKE");
      ASSERT_NE(pedals[i], nullptr);
      ASSERT_TRUE(pedals[i]->slider) << "the pedal has its slider";
      SceneObject& slider = pedals[i]->slider->gameObject();
      EXPECT_EQ(slider.activeInHierarchy(), sliders == 1) << "the slider shows with the setting only";
      // With the setting off there is no visible slider to press, so the round ends at the
      // visibility check.
      if (sliders == 0) continue;
      const Rect r = pedals[i]->GetComponent<RectTransform>()->screenRect();
      // Screen y grows upwards from yMin: a pedal starting at 100 and 200 tall would be pressed at
      // 100 + 0.75 * 200 = 250.
      const Vector2 at{r.center().x, r.yMin() + 0.75f * r.height};  // three quarters up the pedal
      // Each pedal gets its own pointer id, 7 and then 8, so the two presses cannot be taken for
      // one finger.
      const int finger = 7 + i;
      input().QueuePointerDown(finger, at);
      Step(2);
      EXPECT_NEAR(*values[i], 0.75f, 0.02f) << "the finger's height is the pedal's value";
      ASSERT_TRUE(pedals[i]->slider->fillRect);
      const RectTransform& fill = *pedals[i]->slider->fillRect;
      // The fill is sized by its upper anchor, a fraction of its parent's height, so it can be
      // compared with the pedal's value directly.
      EXPECT_NEAR(fill.anchorMax.y, 0.75f, 0.02f) << "the fill rises as far";
      const Graphic* tint = fill.GetComponent<Graphic>();
      ASSERT_NE(tint, nullptr);
      EXPECT_GT(tint->color.a, 0.9f) << "and shows in its tint";
      EXPECT_TRUE(tint->gameObject().activeInHierarchy());
      input().QueuePointerUp(finger, at);
      Step(2);
      // An exact zero, with no tolerance: two frames after the finger lifts, nothing may be left
      // of the pressure.
      EXPECT_EQ(*values[i], 0.0f);
      EXPECT_LT(tint->color.a, 0.01f) << "an idle pedal's fill is clear";
    }
  }
}

TEST_F(PlacedComponentsTest, TheAutopilotClosesTheFirstRunHintOnAFreshStore) {
  // Set ahead of Load, which builds the scene with the autopilot in it. No hint key is stored, so
  // the first-run hint is due and the autopilot has to close it.
  autopilot = true;
  Load();
  links().modes->SelectTrafficMode();
  links().PressStart();
  Step(5);
  EXPECT_FALSE(GameStart::obj->hintForStreetRacing->activeSelf());
  EXPECT_TRUE(GameStart::obj->gameHud->activeSelf()) << "the HUD and lives are on, as for a player";
}

TEST_F(PlacedComponentsTest, TheTrafficWorldCarriesItsRoadAndCarComponents) {
  StartRun();
  Step(10);
  EXPECT_FALSE(scene().FindObjectsOfType<DisCrashOnCollision>().empty()) << "barriers mark a touch";
  // Inactive objects count here, as optional parts may be switched off; the barriers above have to
  // be active.
  EXPECT_FALSE(scene().FindObjectsOfType<TrafficRandomElements>(true).empty()) << "traffic cars' optional parts";
  EXPECT_NE(scene().FindObjectOfType<selectedgamecar>()->GetComponent<resetCar>(), nullptr);
}

TEST_F(PlacedComponentsTest, ADriftRunStartsAtZeroPointsAndItsLotHasItsParts) {
  StartRun(GameMode::Drift);
  // In a drift run this field holds the drift points. It is checked after the three frames of
  // StartRun and again five frames later, so points given while the car drops onto its springs
  // would show.
  EXPECT_FLOAT_EQ(selectedgamecar::obj->distance, 0) << "no drift points while the car settles at rest";
  Step(5);
  EXPECT_FLOAT_EQ(selectedgamecar::obj->distance, 0);
  EXPECT_FALSE(scene().FindObjectsOfType<CarResetUnderRoad>().empty());
  EXPECT_FALSE(scene().FindObjectsOfType<DestroyOnCollision>().empty());
  EXPECT_FALSE(scene().FindObjectsOfType<TimedLighting>().empty()) << "the floodlights follow the morning";
}

}  // namespace
}  // namespace tv
