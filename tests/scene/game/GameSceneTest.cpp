// The whole game scene, headless, worked through its buttons' handlers the way a
// player works it: menu, start, drive, pause, main menu, restart, drift.
#include <algorithm>
#include <cmath>

#include "car/MobileCarController.h"
#include "flow/GameController.h"
#include "flow/GameStart.h"
#include "flow/MenuFlow.h"
#include "flow/PauseFlow.h"
#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/RenderWorld.h"
#include "roads/CreateRoads.h"
#include "run/RunLinks.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiSystem.h"
#include "tools/Autopilot.h"
#include "scene/game/GameScene.h"
#include "scoring/PlayerCrash.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"
#include "support/HeadlessGame.h"
#include "traffic/CreateTraffic.h"

namespace tv {
namespace {

// Drives the complete game headless, from the menu through traffic and drift runs to pause,
// restart and the garage. SetUp has already loaded the scene and shows the menu when a test body
// begins, so preferences written there reach what is read later, and anything read at load needs
// another load. StartRun picks the mode and presses start, after which the autopilot, unless a
// derived fixture turns it off, does the driving while RunFor passes the time. links() and car()
// search anew on each call because pause, restart and main menu flows can replace the scene.
class GameSceneTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::InstallHeadlessGame(engine());
    engine().SetSceneBuilder(test::GameSceneBuilder(autopilot));
    engine().LoadSceneNow();
    Step();
  }
  scene::GameSceneLinks& links() { return *scene().FindObjectOfType<scene::GameSceneLinks>(); }
  SceneObject* car() { return selectedgamecar::obj ? selectedgamecar::obj->selectedCar.get() : nullptr; }
  // The mode has to be chosen before the start is pressed; the three frames after it let the run
  // come into being before a test looks at it.
  void StartRun(bool drift = false) {
    if (drift)
      links().modes->SelectDriftMode();
    else
      links().modes->SelectTrafficMode();
    links().PressStart();
    Step(3);
  }
  bool autopilot = true;
};

TEST_F(GameSceneTest, FreshInstallShowsTheMenuWithTheStarterCar) {
  EXPECT_EQ(prefs().GetInt("veryfirstlaunch"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("volumelevel"), 0.5f);
  EXPECT_TRUE(links().mainMenu->activeInHierarchy());
  ASSERT_NE(carselector::obj.get(), nullptr);
  EXPECT_TRUE(carselector::obj->selectedGameCar) << "the garage shows the selected car";
  EXPECT_FALSE(GameStart::obj) << "no run before start";
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Error), 0u);
}

TEST_F(GameSceneTest, TrafficRunStartsDrivesPausesAndConvertsOnce) {
  // The autopilot closes the first-run hint, so lives count: free ride keeps a knock
  // in traffic from ending the run before the pause this test is about.
  prefs().SetInt("freeride", 1);
  StartRun();
  ASSERT_TRUE(GameStart::obj);
  EXPECT_TRUE(GameStart::obj->gameStarted);
  EXPECT_FALSE(links().mainMenu->activeInHierarchy());
  ASSERT_NE(car(), nullptr);
  EXPECT_TRUE(car()->activeInHierarchy());
  // Slots are summed over all active traffic creators, so the test doesn't depend on which of them
  // serves the road.
  size_t slots = 0;
  for (CreateTraffic* t : scene().FindObjectsOfType<CreateTraffic>()) slots += t->slots().size();
  EXPECT_GT(slots, 0u) << "the highway's traffic runs";
  const Vector3 start = car()->transform().position();
  RunFor(10.0f);
  EXPECT_GT(selectedgamecar::obj->distanceGlobal, 50.0f) << "the autopilot drove";
  EXPECT_GT(Vector3::Distance(car()->transform().position(), start), 50.0f);

  // Read before the pause, which turns the points into coins. The balance of a fresh install is 0,
  // so afterwards it equals the points with the fraction cut off.
  const float points = selectedgamecar::obj->distance;
  links().pause->PauseGame();
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), static_cast<int>(points));
  EXPECT_FLOAT_EQ(time().timeScale, 0);
  const int coins = prefs().GetInt("lanefarer_record");
  // Leaving from the pause passes a second place that could convert the same points; the unchanged
  // balance shows that they count once.
  scene().FindObjectOfType<MainMenu>()->GoToMainMenu();
  Step(2);
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), coins) << "pause then main menu converts once";
  EXPECT_TRUE(links().mainMenu->activeInHierarchy());
  // Back on the menu there may be no GameStart at all, or one whose run has not begun; both are
  // fine.
  EXPECT_FALSE(GameStart::obj && GameStart::obj->gameStarted);
}

TEST_F(GameSceneTest, RestartGoesStraightIntoTheNextRun) {
  StartRun();
  RunFor(3.0f);
  links().restart->RestartGame();
  Step(4);
  // This status is static and so outlives the reload. Reading 0 again shows that the new scene has
  // used up the restart request.
  EXPECT_EQ(GameController::restartStatus, 0);
  ASSERT_TRUE(GameStart::obj);
  EXPECT_TRUE(GameStart::obj->gameStarted) << "the reloaded scene started the run itself";
  EXPECT_FALSE(links().mainMenu->activeInHierarchy());
  EXPECT_GT(prefs().GetInt("lanefarer_record"), 0) << "the points were converted before the reload";
}

TEST_F(GameSceneTest, TheWeatherBedThatPlaysIsTheRunsWeatherAndFadesWithSpeed) {
  // The weather is rolled per run: restart until both kinds have come up.
  prefs().SetInt("freeride", 1);
  StartRun();
  // Indexed by the weather flag: [0] for good weather, [1] for bad.
  bool seen[2] = {false, false};
  // The cap ends the test with a failure, not an endless loop, if one kind of weather never comes
  // up.
  for (int run = 0; run < 30 && !(seen[0] && seen[1]); ++run) {
    // The scene can hold more than one road builder; the enabled one belongs to the mode being
    // played. It is looked up in each round because the restart at the end replaces the scene.
    CreateRoads* roads = nullptr;
    for (CreateRoads* r : scene().FindObjectsOfType<CreateRoads>())
      if (r->isActiveAndEnabled()) roads = r;
    ASSERT_NE(roads, nullptr);
    ASSERT_TRUE(roads->badWeatherAudioSource && roads->goodWeatherAudioSource);
    const bool bad = roads->badWeather;
    seen[bad] = true;
    // Two distinct sources are needed, or the checks for one playing and the other silent would
    // contradict each other.
    EXPECT_NE(roads->badWeatherAudioSource.get(), roads->goodWeatherAudioSource.get()) << "the highway has rain";
    EXPECT_TRUE(roads->badWeatherAudioSource->clip && roads->goodWeatherAudioSource->clip);
    EXPECT_EQ(roads->badWeatherAudioSource->isPlaying(), bad);
    EXPECT_EQ(roads->goodWeatherAudioSource->isPlaying(), !bad);
    RunFor(1.0f);
    const float speed = RunLinks::PlayerSpeed();
    // The volume falls by 0.001 per unit of speed from 0.5 and stops at 0: speed 100 gives 0.4,
    // speed 500 or more gives silence. The tolerance of 0.02 allows a speed change of 20 units
    // between the volume's last update and this reading.
    EXPECT_NEAR(roads->goodWeatherAudioSource->volume, std::clamp(0.5f - 0.001f * speed, 0.0f, 0.5f), 0.02f);
    EXPECT_LT(roads->goodWeatherAudioSource->volume, 0.5f) << "quieter once the car moves";
    links().restart->RestartGame();
    Step(4);
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(GameSceneTest, DriftRunHasNoTrafficAndNoStabilityAids) {
  StartRun(/*drift=*/true);
  ASSERT_NE(car(), nullptr);
  // Inactive controllers are included, so an aid left on in a part of the car that is switched off
  // for now is caught as well.
  for (vehicle::CarController* c : car()->GetComponentsInChildren<vehicle::CarController>(true)) {
    EXPECT_FALSE(c->ESP);
    EXPECT_FALSE(c->TCS);
  }
  // The default search returns objects in the active hierarchy, so this also covers a creator
  // whose component alone is disabled.
  for (CreateTraffic* t : scene().FindObjectsOfType<CreateTraffic>()) EXPECT_FALSE(t->isActiveAndEnabled());
  RunFor(3.0f);
  EXPECT_GT(selectedgamecar::obj->distanceGlobal, 5.0f);
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

TEST_F(GameSceneTest, AutopilotWeavesThroughTrafficAndScoresPasses) {
  prefs().SetInt("freeride", 1);  // a long weave, not a test of the lives
  StartRun();
  // Two minutes of simulated time give the autopilot enough traffic for several lane changes and
  // at least one close pass.
  RunFor(120.0f);
  ASSERT_TRUE(selectedgamecar::obj);
  EXPECT_GT(selectedgamecar::obj->passes, 0) << "passing traffic close at speed scores";
  EXPECT_GT(selectedgamecar::obj->distanceGlobal, 1000.0f);
  EXPECT_GT(scene().FindObjectOfType<Autopilot>()->laneChanges, 3);
}

TEST_F(GameSceneTest, AutopilotPutsTheCarBackWhateverBefellIt) {
  StartRun();
  RunFor(3.0f);
  ASSERT_NE(car(), nullptr);
  RigidBody* body = car()->GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  Autopilot& pilot = *scene().FindObjectOfType<Autopilot>();
  // One way of upsetting the car: a shift from its present position, then an absolute rotation and
  // velocity that replace what it had.
  struct Trouble {
    const char* what;
    Vector3 offset;   // from where it is
    Quaternion rotation;
    Vector3 velocity;
  } troubles[] = {
      {"thrown off the side, falling fast", {-200, -40, 0}, Quaternion::identity(), {-60, -140, 0}},
      {"turned round", {0, 0, 0}, Quaternion::Euler(0, 180, 0), {0, 0, 0}},
      {"on its roof", {0, 0.5f, 0}, Quaternion::Euler(0, 0, 180), {0, 0, 0}},
      {"over on the oncoming side", {-14, 0, 0}, Quaternion::identity(), {0, 0, 10}},
  };
  // The cases run one after another in the same run, so each begins wherever the previous recovery
  // left the car.
  for (const Trouble& t : troubles) {
    SCOPED_TRACE(t.what);
    // The counter adds up over the whole run, so a recovery is recognised by its increase.
    const int before = pilot.recoveries;
    // The car is moved through its rigid body, so the physics goes on from the new state instead
    // of the old one.
    body->position(car()->transform().position() + t.offset);
    body->rotation(t.rotation);
    body->velocity(t.velocity);
    // Long enough for the autopilot to notice the trouble, put the car back and get it rolling
    // again, which the speed check below requires.
    RunFor(4.0f);
    EXPECT_GT(pilot.recoveries, before);
    const Transform& tr = car()->transform();
    // An up vector with y above 0.9 leans less than about 26 degrees from vertical.
    EXPECT_GT(tr.up().y, 0.9f) << "upright";
    // The road runs along z; 0.7 admits a heading up to about 45 degrees off it.
    EXPECT_GT(tr.forward().z, 0.7f) << "facing along the road (it may be changing lanes)";
    EXPECT_GT(body->velocity().z, 5.0f) << "driving on";
    const float x = tr.position().x;
    // Being within 2 of any lane centre is enough, because the autopilot may choose another lane
    // than the one the car was thrown from.
    EXPECT_TRUE(std::any_of(pilot.laneX.begin(), pilot.laneX.end(), [x](float l) { return std::abs(l - x) < 2; }))
        << "on one of its lanes, at x " << x;
  }
  EXPECT_EQ(Log::CountSince(logMark_, LogLevel::Error), 0u);
}

class GameSceneNoAutopilotTest : public GameSceneTest {
 protected:
  // Set in the constructor because googletest runs it before SetUp, where the flag is handed to
  // the scene builder and the scene is loaded.
  GameSceneNoAutopilotTest() { autopilot = false; }
};

TEST_F(GameSceneNoAutopilotTest, ACarThatFellOffTheRoadIsLiftedBackOntoIt) {
  prefs().SetInt("FirstStreetRacing", 3);  // past the first runs' tip, which holds the run
  StartRun();
  RunFor(1.0f);
  ASSERT_NE(car(), nullptr);
  RigidBody* body = car()->GetComponent<RigidBody>();
  ASSERT_NE(body, nullptr);
  // Puts the car 60 to the side and 4 below its place, still moving outwards and down. No
  // autopilot is there to help, so the recovery must come from the game itself.
  body->position(car()->transform().position() + Vector3{-60, -4, 0});
  body->velocity({-30, -25, 0});
  RunFor(2.0f);
  const Vector3 p = car()->transform().position();
  EXPECT_GT(p.y, -0.5f) << "back on the road, not falling";
  EXPECT_LT(std::abs(p.x), 12.0f) << "on the tarmac, not beside it";
}

TEST_F(GameSceneTest, AutopilotLapsTheDriftLot) {
  StartRun(/*drift=*/true);
  // The reference stays good for the whole test, as nothing here reloads the scene. The lives are
  // compared with their starting value, so the test doesn't fix how many a run begins with.
  const PlayerCrash& lives = *scene().FindObjectOfType<PlayerCrash>(true);
  const int before = lives.lifes;
  RunFor(40.0f);
  EXPECT_EQ(lives.lifes, before) << "it stops short of the boxes by the start and keeps clear of the cones";
  ASSERT_TRUE(selectedgamecar::obj);
  EXPECT_GT(selectedgamecar::obj->distanceGlobal, 400.0f) << "a lot without traffic is lapped, not driven into a wall";
  // A small number of recoveries is tolerated; the distance above could otherwise be reached by a
  // car that is put back again and again.
  EXPECT_LE(scene().FindObjectOfType<Autopilot>()->recoveries, 2) << "it laps; it does not keep being put back";
}

}  // namespace
}  // namespace tv

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {
namespace {

// Works the garage through pointer events at screen positions instead of calling the handlers. A
// click therefore has to find its way through layout and raycast, and a button that is covered or
// misplaced fails the test although its handler works.
class GarageByMouseTest : public GameSceneTest {
 protected:
  // The element at `path` under one of the scene's roots ("GarageSide/NextCar").
  SceneObject* At(const std::string& path) {
    // The path starts below a root, so the root's own name is not part of it. The first root with
    // a match wins; null means that none has one.
    for (SceneObject* r : scene().roots())
      if (Transform* t = r->transform().Find(path)) return &t->gameObject();
    return nullptr;
  }
  // Clicks the middle of the element with the mouse, as a player would.
  void Click(const std::string& path) {
    SceneObject* o = At(path);
    ASSERT_NE(o, nullptr) << path;
    const Vector2 at = o->GetComponent<RectTransform>()->screenRect().center();
    // Press and release go into separate frames at the same point, as the UI would see them from a
    // real mouse.
    input().QueuePointerDown(kMousePointerId, at);
    Step();
    input().QueuePointerUp(kMousePointerId, at);
    Step();
  }
};

TEST_F(GarageByMouseTest, BrowseAndBuyWithTheMouseAfterSayingYes) {
  // Screens read the balance when they are shown: reload with the coins in the store.
  prefs().SetInt("lanefarer_record", 1000000);
  // A player who answered the consent questions on an earlier launch: nothing covers the garage.
  prefs().SetInt("GDPR_WINDOW_WAS_SHOWN", 1);
  prefs().SetInt("FirstStart", 1);
  engine().LoadScene();
  Step(2);
  // Taken after the reload, since the garage of the first load is gone with its scene.
  carselector& garage = *carselector::obj;
  SceneObject* mark = At("GarageSide/SelectedMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeInHierarchy()) << "the car on show is the one Start drives";
  const Rect markRect = mark->GetComponent<RectTransform>()->screenRect();
  // Probes the centre and 3 units inside the left and right edges, because a neighbouring element
  // could overlap just one end of the mark.
  for (const float x : {markRect.xMin() + 3, markRect.center().x, markRect.xMax() - 3}) {
    const UiRaycastHit seen = engine().service<UiSystem>()->Raycast({x, markRect.center().y});
    EXPECT_TRUE(seen && seen.object->transform().IsChildOf(mark->transform())) << "nothing covers the mark at x " << x;
  }
  const int firstShown = garage.currentCar;
  Click("GarageSide/NextCar");
  EXPECT_EQ(garage.currentCar, firstShown + 1) << "the arrow browses";
  EXPECT_EQ(prefs().GetInt("selectedcar"), 0) << "browsing never changes the selected car";
  EXPECT_FALSE(mark->activeInHierarchy()) << "a browsed car is not marked as the player's";
  const MenuCars& shown = garage.menuCars[static_cast<size_t>(garage.currentCar)];
  // The ownership key is built from the car's ID, not from its place in the list: ID 1 gives
  // "currentcar1status", where 1 means bought.
  const std::string status = "currentcar" + std::to_string(shown.carID) + "status";

  Click("GarageSide/BuyButton");
  EXPECT_EQ(prefs().GetInt(status), 0) << "one click buys nothing";
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 1000000);
  SceneObject* ask = At("BuyConfirm");
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(ask->activeInHierarchy()) << "the purchase asks first";
  const Text* question = ask->transform().Find("Question")->gameObject().GetComponent<Text>();
  // The question must name the price of the very car on show, so a fixed or stale text fails.
  EXPECT_NE(question->text.find(std::to_string(shown.cost)), std::string::npos) << question->text;
  Click("BuyConfirm/CancelBuy");
  EXPECT_FALSE(ask->activeInHierarchy());
  EXPECT_EQ(prefs().GetInt(status), 0) << "No keeps the coins";

  // The refused purchase must leave the button usable: the same click asks again, and this time
  // Yes is pressed.
  Click("GarageSide/BuyButton");
  Click("BuyConfirm/ConfirmBuy");
  EXPECT_FALSE(ask->activeInHierarchy());
  EXPECT_EQ(prefs().GetInt(status), 1) << "bought";
  // The cost is taken exactly once from the untouched million, which also shows that the cancelled
  // attempt charged nothing.
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 1000000 - shown.cost);
  EXPECT_EQ(prefs().GetInt("selectedcar"), shown.carID);
  EXPECT_TRUE(mark->activeInHierarchy()) << "the bought car is the one driven now";
}

}  // namespace
}  // namespace tv
