// The run start on a real car on the physics world: graphics levels, the interface
// it opens, the stored driving choices copied into the car, the world of the mode,
// and the pause flow's point conversion.
#include "cameras/CarCameraScript.h"
#include "car/MobileCarController.h"
#include "environment/GameTime.h"
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/PauseFlow.h"
#include "flow/StartGame.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/vehicle/ArcadeAssistant.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/KeyboardCarController.h"
#include "roads/tracks.h"
#include "run/PlayerCarSlot.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// SetUp() builds the world and a car as the garage would leave them, and Start() opens a run on
// it. The interface groups are plain objects kept by name, so tests can check which ones the run
// switched on.
class RunStartTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    InstallPhysics(engine());
    InstallRenderer(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    scene().CreateObject("Ground").AddComponent<BoxCollider>(Vector3{400, 1, 400}, Vector3{0, -0.5f, 0});
    // The run must take this listener over, which the first test checks by counting listeners.
    scene().CreateObject("MenuListener").AddComponent<AudioListener>();
    SceneObject& garageObject = scene().CreateObject("Garage");
    garage = &garageObject.AddComponent<carselector>();
    garage->CarsParent = scene().CreateObject("CarsParent");
    car = &vehicle::CreateCar(scene(), vehicle::CarSettings{}, {0, 0, 0});
    // The car carries both a touch and a keyboard controller, since the stored driving aids have
    // to reach each of them.
    car->AddComponent<MobileCarController>();
    car->AddComponent<vehicle::KeyboardCarController>();
    garage->selectedGameCar = *car;
    PlayerCarSlot::Fill(*car, {}, {}, {}, {});  // as the garage leaves it for the run
    garage->initialPosition = {5, 1, 7};
    // Made inactive so that a test can set its fields, such as distanceOn, before it is switched
    // on.
    runController = &scene().CreateObject("Run", nullptr, false).AddComponent<selectedgamecar>();
    runController->carSelector = garageObject;
    for (const char* n : {"objects", "hud", "top", "icons", "bl", "br", "rotate", "loading", "hint", "ifRestart"})
      groups[n] = &scene().CreateObject(n, nullptr, false);
    // These two start on, unlike the other groups, so that the run start has a loading screen to
    // close.
    groups["loading"]->SetActive(true);
    groups["ifRestart"]->SetActive(true);
  }

  // Wires a GameStart to the groups and runs one frame, after which the run is open. Each call
  // makes a new object, so a test that calls it in a loop destroys the old one.
  GameStart& Start(const std::string& device = "gpu", const std::string& blacklisted = "Bad GPU") {
    SceneObject& o = scene().CreateObject("GameStart", nullptr, false);
    auto& gs = o.AddComponent<GameStart>();
    gs.selectedGameCar = *runController;
    gs.blacklistedGpu = blacklisted;
    gs.objects = *groups["objects"];
    gs.gameHud = *groups["hud"];
    gs.topBar = *groups["top"];
    gs.gameIcons = *groups["icons"];
    gs.bl = *groups["bl"];
    gs.br = *groups["br"];
    gs.panelRotate = *groups["rotate"];
    gs.loading = *groups["loading"];
    gs.ifRestart = *groups["ifRestart"];
    gs.hintForStreetRacing = *groups["hint"];
    o.SetActive(true);
    // Written after activation and before the Step, so the frame that picks the graphics level
    // sees this device name.
    gs.graphicsName = device;
    Step();
    return gs;
  }

  carselector* garage = nullptr;
  SceneObject* car = nullptr;
  selectedgamecar* runController = nullptr;
  std::map<std::string, SceneObject*> groups;
};

TEST_F(RunStartTest, GraphicsLevelInterfaceAndListener) {
  prefs().SetInt("graphics", 2);
  prefs().SetInt("FirstStreetRacing", 3);
  prefs().SetInt("shadows", 1);
  GameStart& gs = Start("Bad GPU");
  EXPECT_TRUE(gs.gameStarted);
  EXPECT_EQ(prefs().GetInt("distancelevel"), 500) << "high on the blacklisted device is the middle level";
  EXPECT_FLOAT_EQ(GameController::timeStep, 0.02f);
  // The level's step has to reach the physics clock as well as the static in GameController.
  EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.02f);
  EXPECT_TRUE(RenderWorld::Of(gs)->quality().shadows);
  for (const char* n : {"objects", "hud", "top", "icons", "bl", "br", "rotate"}) EXPECT_TRUE(groups[n]->activeSelf()) << n;
  EXPECT_FALSE(groups["loading"]->activeSelf());
  EXPECT_FALSE(groups["hint"]->activeSelf()) << "closed three times: no hint";
  EXPECT_NE(car->GetComponent<AudioListener>(), nullptr);
  // One more frame lets the old listener leave the scene before the listeners are counted.
  Step();
  EXPECT_EQ(scene().FindObjectsOfType<AudioListener>().size(), 1u) << "the menu's listener moved onto the car";
}

TEST_F(RunStartTest, StreetRacingHintHoldsTheControlsBackUntilClosed) {
  prefs().SetInt("graphics", 1);
  // Two closings is the last count that still shows the hint; at three the run opens without it.
  prefs().SetInt("FirstStreetRacing", 2);
  GameStart& gs = Start();
  EXPECT_TRUE(groups["hint"]->activeSelf());
  for (const char* n : {"hud", "top", "icons", "bl", "br"}) EXPECT_FALSE(groups[n]->activeSelf()) << n;
  gs.HintForStreetRacingClose();
  EXPECT_FALSE(groups["hint"]->activeSelf());
  for (const char* n : {"hud", "top", "icons", "bl", "br"}) EXPECT_TRUE(groups[n]->activeSelf()) << n;
  // Closing adds one to the stored count, 2 to 3 here, so the next run start skips the hint.
  EXPECT_EQ(prefs().GetInt("FirstStreetRacing"), 3);
}

TEST_F(RunStartTest, StoredGraphicsOutsideTheTableIsClampedSoTheRunStillOpens) {
  // A level no control writes (a hand edit, a damaged store) would leave the run with
  // no driving controls: the nearest level is applied instead, with a warning.
  struct Case {
    int stored;
    int distanceLevel;  // of the level applied
  } cases[] = {{7, 900}, {-3, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs().SetInt("graphics", c.stored);
    // The case before left this group on, which would let the check below pass even if the run did
    // not open.
    groups["objects"]->SetActive(false);
    GameStart& gs = Start();
    EXPECT_TRUE(groups["objects"]->activeSelf());
    // 7 is held to the high level, with distance 900, and -3 to the low one, with 300.
    EXPECT_EQ(prefs().GetInt("distancelevel"), c.distanceLevel);
    // The text includes the stored value, so the warning of the first case cannot satisfy the
    // second.
    EXPECT_TRUE(Log::ContainsSince(logMark_, "\"graphics\" = " + std::to_string(c.stored)));
    EXPECT_EQ(prefs().GetInt("graphics"), c.stored) << "the stored value is left alone";
    scene().Destroy(gs.gameObject());
    Step();
  }
}

class RunConfigTest : public RunStartTest {
 protected:
  // Builds three tracks, two drift tracks and a clock, then runs StartGame on them. worlds
  // receives the tracks as indexes 0 to 2 and the drift tracks as 3 and 4. Objects from an earlier
  // call stay unless the test destroys them.
  StartGame& Configure(std::vector<SceneObject*>* worlds = nullptr) {
    SceneObject& list = scene().CreateObject("TrackList");
    auto& t = list.AddComponent<tracks>();
    for (int i = 0; i < 3; ++i) {
      Tracks entry;
      // The worlds start switched off, so one found active was opened by StartGame.
      entry.trackGO = scene().CreateObject("Track" + std::to_string(i), nullptr, false);
      t.track.push_back(entry);
      if (worlds) worlds->push_back(entry.trackGO.get());
    }
    SceneObject& o = scene().CreateObject("StartGame", nullptr, false);
    auto& sg = o.AddComponent<StartGame>();
    sg.trackSelector = list;
    sg.carsSelector = garage->gameObject();
    for (int i = 0; i < 2; ++i) {
      sg.driftTrack.push_back(scene().CreateObject("Drift" + std::to_string(i), nullptr, false));
      if (worlds) worlds->push_back(sg.driftTrack.back().get());
    }
    clock = &scene().CreateObject("Clock").AddComponent<GameTime>();
    sg.timeManager = clock->gameObject();
    // StartGame does its work on activation, so all its references must be set by now. Callers
    // check the results without a Step.
    o.SetActive(true);
    return sg;
  }
  GameTime* clock = nullptr;
};

// The run start hooks the car in the player's car slot up to the run: the chase camera
// follows it only when the run counts distance, and both cameras see as far as stored.
TEST_F(RunConfigTest, TheRunStartHooksTheSlotsCarUpToTheCamerasAndControls) {
  for (const bool distanceOn : {true, false}) {
    SceneObject& eye = scene().CreateObject("Eye", &car->transform());
    eye.AddComponent<Camera>();
    // A new chase camera for each pass, so the null car expected with distance off is not a
    // leftover from the pass before.
    SceneObject& chaseObject = scene().CreateObject("Chase");
    chaseObject.AddComponent<Camera>();
    auto& chase = chaseObject.AddComponent<CarCameraScript>();
    // Fills the slot again so that it holds this pass's eye camera; SetUp() filled it without one.
    PlayerCarSlot::Fill(*car, eye, {}, {}, {});
    runController->backCamera = chaseObject;
    runController->distanceOn = distanceOn;
    // The run controller is switched on before StartGame runs, with its camera and distanceOn
    // already set.
    runController->gameObject().SetActive(true);
    // 320 is not the distance of any graphics level (300, 500 or 900), so a far plane of 320 can
    // only come from the store.
    prefs().SetInt("distancelevel", 320);
    Configure();
    EXPECT_EQ(chase.carGO.get(), distanceOn ? car : nullptr) << "distance on: " << distanceOn;
    EXPECT_EQ(runController->mobilecarcontroller.get(), car->GetComponent<MobileCarController>());
    EXPECT_EQ(runController->selectedCarCamera.get(), &eye);
    EXPECT_FLOAT_EQ(eye.GetComponent<Camera>()->farClipPlane, 320);
    EXPECT_FLOAT_EQ(chaseObject.GetComponent<Camera>()->farClipPlane, 320);
    // Switched off so that the next pass activates it anew with the other distanceOn.
    runController->gameObject().SetActive(false);
  }
}

TEST_F(RunConfigTest, StoredChoicesReachBothControllersAndTheDrivetrain) {
  struct Case {
    // For abs, esp, tcs, controls and sliderThrottle a stored 0 means on and 1 means off, so an
    // absent key that reads as 0 leaves them on.
    int abs, esp, tcs, controls, slider, transmission, wheeldrive, difficulty, mode;
    bool absOn, espOn, tcsOn, touch, touchPedals, automatic;
    // The stored wheeldrive uses another order than the drivetrain: 0 stays 0 (rear), 1 becomes 2
    // (all) and 2 becomes 1 (front).
    int driven;  // the drivetrain's: 0 rear, 1 front, 2 all
    bool assistant;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, true, true, true, true, true, true, 0, false},
      {1, 1, 1, 1, 1, 1, 1, 1, 0, false, false, false, false, false, false, 2, true},
      {0, 0, 0, 0, 0, 1, 2, 0, 0, true, true, true, true, true, true, 1, false},  // manual needs tilt steering
      {0, 0, 0, 0, 0, 0, 0, 0, 2, true, false, false, true, true, true, 0, false},  // drift: ESP and TCS forced off
  };
  for (const Case& c : cases) {
    prefs().SetInt("abs", c.abs);
    prefs().SetInt("esp", c.esp);
    prefs().SetInt("tcs", c.tcs);
    prefs().SetInt("controls", c.controls);
    prefs().SetInt("sliderThrottle", c.slider);
    prefs().SetInt("transmission", c.transmission);
    prefs().SetInt("wheeldrive", c.wheeldrive);
    prefs().SetInt("difficulty", c.difficulty);
    prefs().SetInt("gameMode", c.mode);
    // The same car is configured again for each row, so StartGame must write both states of a
    // switch. The second row turns everything off and the third needs the aids back on.
    Configure();
    // The aids go to both controllers, while the touch settings checked further down belong to the
    // mobile one alone.
    for (vehicle::CarController* controller : car->GetComponents<vehicle::CarController>()) {
      EXPECT_EQ(controller->ABS, c.absOn);
      EXPECT_EQ(controller->ESP, c.espOn) << "mode " << c.mode;
      EXPECT_EQ(controller->TCS, c.tcsOn) << "mode " << c.mode;
    }
    auto* touch = car->GetComponent<MobileCarController>();
    EXPECT_EQ(touch->touchControl, c.touch);
    EXPECT_EQ(touch->smoothInput, c.touch);
    EXPECT_EQ(touch->steerAssistance, c.touch);
    EXPECT_EQ(touch->touchThrottleControl, c.touchPedals);
    auto* drivetrain = car->GetComponentInChildren<vehicle::Drivetrain>(true);
    EXPECT_EQ(drivetrain->automatic, c.automatic);
    EXPECT_EQ(drivetrain->transmission, c.driven);
    EXPECT_EQ(car->GetComponentInChildren<vehicle::ArcadeAssistant>(true)->enabled(), c.assistant);
    // Drift also changes the damping of the car's dynamics; the value is checked for that mode
    // only.
    if (c.mode == 2) {
      EXPECT_FLOAT_EQ(car->GetComponentInChildren<vehicle::CarDynamics>(true)->dampAbsRoadVelo, 25);
    }
  }
  // The run start moves the car under the garage's parent object and to the garage's
  // initialPosition, whose x is 5.
  EXPECT_EQ(car->transform().parent(), &garage->CarsParent->transform());
  EXPECT_NEAR(car->transform().position().x, 5, 1e-4);
}

TEST_F(RunConfigTest, TimeOfDayAndTheWorldOfTheMode) {
  struct Case {
    int mode, track, driftTrack;
    // The one world expected to be active. Mode 2 with driftTrack 1 gives 3 + 1 = 4. An index
    // outside its list falls back to the first entry, not the nearest: track 9 opens world 0 and
    // driftTrack -1 opens world 3.
    size_t world;  // index into tracks 0..2 then drift 3..4
    bool warned;
  };
  // A stored mode that no mode has drives the drift track, as every mode other than 0 and 1 does.
  for (const Case& c : {Case{0, 1, 0, 1, false}, Case{0, 9, 0, 0, true}, Case{2, 0, 1, 4, false}, Case{2, 0, -1, 3, true},
                        Case{7, 1, 1, 4, false}, Case{-1, 1, 0, 3, false}}) {
    prefs().SetInt("gameMode", c.mode);
    prefs().SetInt("track", c.track);
    prefs().SetInt("driftTrack", c.driftTrack);
    // Without a stored time the clock must take the default, checked below as 450.
    prefs().DeleteKey("gametime");
    const uint64_t mark = Log::Mark();
    std::vector<SceneObject*> worlds;
    Configure(&worlds);
    for (size_t i = 0; i < worlds.size(); ++i) EXPECT_EQ(worlds[i]->activeSelf(), i == c.world) << "mode " << c.mode << " world " << i;
    // The first letter is left out so that the text matches both "track" and "driftTrack", which
    // differ in its case.
    EXPECT_EQ(Log::ContainsSince(mark, "rack\" = "), c.warned) << "the list index, not the mode, is warned about";
    EXPECT_FLOAT_EQ(clock->_timeOfDay, 450) << "the default time of day";
    EXPECT_FLOAT_EQ(GameTime::timeOfDay, 450);
    for (SceneObject* w : worlds) scene().Destroy(*w);
    Step();
  }
  // A fixed seed draws the same 300 times on every run of the test.
  Random r(3);
  for (int i = 0; i < 300; ++i) {
    const float t = RandomRaceTimeOfDay(r);
    // Times fall on a grid of 18.75. The default of 450 is step 24 of it.
    const float n = t / 18.75f;
    EXPECT_FLOAT_EQ(n, std::round(n));
    // Steps 0 to 7 are the times 0 to 131.25 and steps 18 to 35 are 337.5 to 656.25. Steps 8 to
    // 17, the stretch between, must never be drawn.
    EXPECT_TRUE((n >= 0 && n <= 7) || (n >= 18 && n <= 35)) << t;
  }
}

TEST_F(RunStartTest, PauseConvertsOnceAndRestartGoesStraightIntoARun) {
  InstallAudio(engine(), AudioBackendKind::Null);
  // The fraction shows that the conversion cuts down: 1234.9 must give 1234, not 1235.
  runController->distance = 1234.9f;
  selectedgamecar::obj = *runController;
  scene().CreateObject("Converter").AddComponent<ConvertDistanceToRecord>();
  // Gives the converter a frame in the scene before the pause calls on it.
  Step();
  auto& pause = scene().CreateObject("Pause").AddComponent<Pause>();
  SceneObject& menu = scene().CreateObject("PauseMenu", nullptr, false);
  pause.pause = menu;
  pause.bl = *groups["bl"];
  groups["bl"]->SetActive(true);
  AudioListener::SetVolume(engine(), 0.8f);
  // Pausing sets the live volume to 0, so Resume needs the stored level to bring 0.8 back.
  prefs().SetFloat("volumelevel", 0.8f);
  pause.PauseGame();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 1234);
  EXPECT_FLOAT_EQ(time().timeScale, 0);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0);
  EXPECT_TRUE(menu.activeSelf());
  EXPECT_FALSE(groups["bl"]->activeSelf());

  auto& resume = scene().CreateObject("Resume").AddComponent<Resume>();
  resume.pauseMenu = menu;
  // Differs from the 0.02 of the lower levels, so the check below shows that Resume takes the step
  // from this static and not from a constant.
  GameController::timeStep = 0.01f;
  resume.ResumeGame();
  EXPECT_FLOAT_EQ(time().timeScale, 1);
  EXPECT_FLOAT_EQ(time().fixedDeltaTime, 0.01f);
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.8f);
  EXPECT_FALSE(menu.activeSelf());

  scene().CreateObject("MainMenu").AddComponent<MainMenu>().GoToMainMenu();
  // The distance was converted by the pause. Adding it a second time would give 2468.
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 1234) << "the main menu converts nothing more";
  EXPECT_TRUE(engine().reloadPending());
  // Runs the pending reload, so that the reload seen after RestartGame() is a new one.
  Step();
  EXPECT_EQ(GameController::restartStatus, 0);
  scene().CreateObject("Restart").AddComponent<Restart>().RestartGame();
  // 1 is the status that makes the next scene entry skip the menu and start the run; the main menu
  // left it at 0.
  EXPECT_EQ(GameController::restartStatus, 1);
  EXPECT_TRUE(engine().reloadPending());
}

}  // namespace
}  // namespace tv
