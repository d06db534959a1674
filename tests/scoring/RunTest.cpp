// The run controller and the lives counter with a real car on the physics world:
// distance on the ground, recentring, the stuck-car recovery, the side scores'
// fading, scrapes with the blink grace time, game over and the rewarded repair.
#include <gtest/gtest.h>

#include "garage/carselector.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/SoundController.h"
#include "run/PlayerCarSlot.h"
#include "scoring/ConvertDistanceToRecord.h"
#include "scoring/PlayerCrash.h"
#include "scoring/StateAnimator.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

class Throttle : public vehicle::CarController {
 public:
  float throttle = 0;
  // Writes the inputs on each call: throttle comes from the field and h is 1 only while there is
  // none, so the car stands until a test sets the field. gear is left as the caller passed it.
  void GetInput(float& t, float& b, float& s, float& h, float& c, bool& start, int& gear) override {
    t = throttle;
    b = s = c = 0;
    h = throttle > 0 ? 0 : 1;
    start = false;
    (void)gear;
  }
};

// The object must exist and carry a Text; there is no check for either.
std::string LabelText(const Ref<SceneObject>& o) { return o->GetComponent<Text>()->text; }

class RunTest : public test::EngineFixture {
 protected:
  RunTest() {
    // Physics and audio go in before the car and the other components that rely on them are
    // created.
    InstallPhysics(engine());
    InstallAudio(engine(), AudioBackendKind::Null);
    // The same length as a frame in Steps(), so each frame runs one physics step and frame counts
    // turn straight into seconds: 50 frames are 1 s.
    time().fixedDeltaTime = 0.02f;
    SceneObject& road = scene().CreateObject("Road");
    // The box is 1 unit thick, so a centre at -0.5 puts its top at y 0, where the car is placed.
    road.transform().position({0, -0.5f, 0});
    road.AddComponent<BoxCollider>(Vector3{400, 1, 400});
    world = &scene().CreateObject("CarsParent");
    car = &vehicle::CreateCar(scene(), vehicle::CarSettings{}, {0, 0, 0});
    // The car hangs under a parent of its own so that a test can move the whole world without
    // changing the car's local position.
    car->transform().SetParent(&world->transform());
    driver = &car->AddComponent<Throttle>();
    SceneObject& garage = scene().CreateObject("garage");
    garage.AddComponent<carselector>().selectedGameCar = car;
    PlayerCarSlot::Fill(*car, {}, {}, {}, {});  // as the garage leaves it for the run

    SceneObject& hud = scene().CreateObject("hud");
    auto label = [&](const char* n) {
      SceneObject& o = scene().CreateObject(n, &hud.transform());
      o.AddComponent<Text>();
      return &o;
    };
    // Created inactive, so that the garage, labels and fade groups are all assigned before the
    // controller starts. Begin() switches it on.
    SceneObject& runObject = scene().CreateObject("run", nullptr, false);
    run = &runObject.AddComponent<selectedgamecar>();
    run->carSelector = &garage;
    run->distanceNGUIlable = label("distance");
    run->scoresLeftLable = label("left");
    run->scoresRightLable = label("right");
    run->leftScores = &run->scoresLeftLable->AddComponent<CanvasGroup>();
    run->rightScores = &run->scoresRightLable->AddComponent<CanvasGroup>();
    convert = &scene().CreateObject("convert").AddComponent<ConvertDistanceToRecord>();
    lifesLabel = label("lifes");
  }
  // Starts the run and gives it one frame to find its car. Nothing may be checked on the
  // controller before this.
  void Begin() {
    run->gameObject().SetActive(true);
    Steps(1);
  }
  void Steps(int n) { Step(n, 0.02f); }

  SceneObject* world = nullptr;
  SceneObject* car = nullptr;
  Throttle* driver = nullptr;
  selectedgamecar* run = nullptr;
  ConvertDistanceToRecord* convert = nullptr;
  SceneObject* lifesLabel = nullptr;
};

TEST_F(RunTest, CountsGroundDistanceInStepsAndIgnoresRecentring) {
  Begin();
  // The test never sets selectedCar; the controller takes it from the garage's carselector.
  ASSERT_EQ(run->selectedCar, car);
  ASSERT_TRUE(run->drivetrainScript);
  ASSERT_TRUE(run->leftAudio && run->rightAudio);
  EXPECT_EQ(run->leftAudio->panStereo, -1);
  EXPECT_EQ(run->rightAudio->priority, 0);
  EXPECT_FLOAT_EQ(run->rightAudio->volume, 0.75f);

  Steps(50);
  EXPECT_EQ(run->distance, 0) << "standing: nothing counted";
  driver->throttle = 1;
  Steps(200);
  const float z = car->transform().localPosition().z;
  ASSERT_GT(z, 20);
  EXPECT_LE(run->distance, z + 0.01f);
  // The counted distance may trail the real one, because a step is added only once it is complete,
  // but by less than 1.5 units.
  EXPECT_GT(run->distance, z - 1.5f) << "counted in steps of just over one unit";
  EXPECT_EQ(run->distanceGlobal, run->distance);
  EXPECT_EQ(LabelText(run->distanceNGUIlable), std::to_string(Mathf::RoundToInt(run->distanceGlobal)));

  // The road recentres: the world jumps back; the car's local position does not.
  const float before = run->distance;
  // Moves the parent back by the whole distance driven. Were the world position counted, the jump
  // would add about z units, more than 20; only an ordinary step of under 2 is allowed.
  world->transform().position({0, 0, -z});
  Steps(1);
  EXPECT_LT(run->distance - before, 2.0f);
}

TEST_F(RunTest, StuckOffTheGroundForFiveSecondsInTotalRespawns) {
  Begin();
  Steps(25);
  const Vector3 rest = car->transform().localPosition();
  ASSERT_TRUE(run->drivetrainScript->OnGround());
  // A kinematic body stays where it is put, so gravity does not pull the car back to the road
  // while the timer runs.
  car->GetComponent<RigidBody>()->isKinematic(true);
  auto holdInTheAir = [&] {
    car->transform().localPosition(rest + Vector3(0, 3, 0));
    car->transform().localEulerAngles({0, 30, 90});
  };
  holdInTheAir();  // on its side 3 m up: off the ground and slow
  Steps(150);      // 3 s
  EXPECT_NEAR(run->timerWhenNotOnGround, 3, 0.05f);
  // Back on its wheels for a while: the timer keeps what it had.
  car->transform().localPosition(rest);
  car->transform().localEulerAngles({0, 30, 0});
  // One second on the wheels. The timer must neither run on nor return to zero, so short hops add
  // up to the 5 s limit.
  Steps(50);
  ASSERT_TRUE(run->drivetrainScript->OnGround());
  const float kept = run->timerWhenNotOnGround;
  EXPECT_GT(kept, 2.9f);
  EXPECT_LT(kept, 3.5f) << "only the frames off the ground count";
  holdInTheAir();
  int frames = 0;
  // The respawn sets the timer back to 0, which ends the loop. With about 3 s kept, that takes
  // about 100 frames; the cap of 200 ends the test if no respawn comes.
  while (run->timerWhenNotOnGround > 0 && frames < 200) {
    Steps(1);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.02f, 5 - kept, 0.05f) << "respawned once the total passed 5 s";
  EXPECT_NEAR(car->transform().localPosition().y, rest.y + 5, 1e-3f) << "lifted by heightRespawn";
  const Vector3 e = car->transform().localEulerAngles();
  EXPECT_NEAR(e.z, 0, 1e-3f) << "set upright";
  EXPECT_NEAR(e.y, 30, 1e-3f) << "heading kept";
}

TEST_F(RunTest, SideScoresShowAddAndFadeInRealTime) {
  Begin();
  run->LeftScores(150.5f);
  // 150.5 lies midway and goes to the even 150. Only the label is rounded; both distances keep the
  // half.
  EXPECT_EQ(LabelText(run->scoresLeftLable), "150") << "halves to even";
  EXPECT_FLOAT_EQ(run->distance, 150.5f);
  EXPECT_FLOAT_EQ(run->distanceGlobal, 150.5f);
  EXPECT_EQ(run->leftScores->alpha, 1);
  time().timeScale = 0;  // a stopped clock does not hold the label
  Steps(30);
  // 30 frames are 0.6 s of real time, and the label has hardly faded. The 300 after them are 6 s,
  // enough for it to vanish and for its score flag to drop.
  EXPECT_GT(run->leftScores->alpha, 0.95f) << "a fresh score holds almost still";
  Steps(300);
  EXPECT_FALSE(run->leftScore);
  EXPECT_LE(run->leftScores->alpha, 0.001f);
  EXPECT_FALSE(run->rightScore);
  // A drift streak's label shows its running total; 0 pays nothing.
  run->mode = GameMode::Drift;
  run->DriftRightScore(4);
  run->DriftRightScore(0);
  run->DriftLeftScore(5);
  // Both sides share one streak: 4 on the right and then 5 on the left make 9 on the left label.
  // The right one still shows 4, since a score of 0 changes nothing.
  EXPECT_EQ(LabelText(run->scoresLeftLable), "9");
  EXPECT_EQ(LabelText(run->scoresRightLable), "4");
  // The clock is still stopped here, so these 5 s are real time as well.
  Steps(250);
  EXPECT_EQ(run->driftScore, 0) << "the streak ends once both labels have faded";
}

class LivesTest : public RunTest {
 protected:
  // Builds the lives counter on an inactive object, so that its fields are set before it wakes,
  // then starts the run. A test must write any stored setting it needs, such as free ride, before
  // calling this.
  void Make(int lifes) {
    SceneObject& o = scene().CreateObject("lives", nullptr, false);
    crash = &o.AddComponent<PlayerCrash>();
    crash->lifes = lifes;
    crash->lifesLabel = lifesLabel;
    crash->selectedGameCar = run;
    crash->blinkingAnimator = &o.AddComponent<StateAnimator>();
    // The blink lasts 1 s, which is 50 frames; the scrape counts in the tests are chosen around
    // that.
    crash->blinkingAnimator->states = {{"Idle", 0}, {"blink", 1.0f}};
    gameOver = &scene().CreateObject("gameOver", nullptr, false);
    icons = &scene().CreateObject("gameIcons");
    crash->gameOverPanel = gameOver;
    crash->gameIcons = icons;
    o.SetActive(true);
    Begin();
    sound = car->GetComponent<vehicle::SoundController>();
    run->soundController = sound;  // as the run start hooks the car up
  }
  // Grinds along a wall for `frames` frames.
  void Scrape(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The contact is reported afresh before each frame, so the lives counter sees the grinding
      // go on without a break.
      sound->ReportContact(20);
      Steps(1);
    }
  }
  PlayerCrash* crash = nullptr;
  SceneObject* gameOver = nullptr;
  SceneObject* icons = nullptr;
  vehicle::SoundController* sound = nullptr;
};

TEST_F(LivesTest, AScrapeCostsOneLifePerBlink) {
  Make(3);
  Scrape(1);
  EXPECT_EQ(crash->lifes, 2);
  EXPECT_EQ(LabelText(lifesLabel), "2");
  // 45 frames are 0.9 s, just inside the blink. The 10 that follow bring it to 1.1 s, past its
  // end, and so cost one life and not more.
  Scrape(45);  // still grinding, within the 1 s blink
  EXPECT_EQ(crash->lifes, 2) << "the blink is the grace time";
  Scrape(10);
  EXPECT_EQ(crash->lifes, 1) << "the next life goes once the blink is over";
}

TEST_F(LivesTest, GameOverConvertsMutesAndStopsTimeAndARepairRestores) {
  prefs().SetFloat("volumelevel", 0.6f);
  Make(1);
  run->distance = 1234.9f;
  Scrape(1);
  EXPECT_EQ(crash->lifes, 0);
  // The last life goes in the frame of the scrape; the game over panel is checked one frame later.
  Steps(1);
  EXPECT_TRUE(crash->gameOverShown);
  EXPECT_TRUE(gameOver->activeSelf());
  EXPECT_FALSE(icons->activeSelf());
  EXPECT_EQ(AudioListener::Volume(engine()), 0);
  // Game over converts the points at once, and 1234.9 pays 1234. The run's distance is back at 0
  // after that.
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 1234);
  // While the car coasts to a stop nothing more counts: it would be shown but never stored.
  run->LeftScores(7);
  EXPECT_EQ(run->distance, 0);
  // 1.2 s of further contact, longer than a blink, so another life would be due here if the count
  // could fall below zero.
  Scrape(60);
  EXPECT_EQ(time().timeScale, 0) << "the world has slowed to a stop";
  EXPECT_EQ(run->distance, 0);
  EXPECT_EQ(crash->lifes, 0) << "no lives below zero";

  // A static flag that serves as a request: the counter acts on it in its next frame and clears
  // it, so one reward gives one repair.
  PlayerCrash::repairCar = true;
  Steps(1);
  EXPECT_FALSE(PlayerCrash::repairCar);
  // The repair gives two lives, although this run began with one.
  EXPECT_EQ(crash->lifes, 2);
  EXPECT_EQ(time().timeScale, 1);
  // The volume comes back from the stored setting, not as full volume.
  EXPECT_FLOAT_EQ(AudioListener::Volume(engine()), 0.6f);
  EXPECT_FALSE(gameOver->activeSelf());
  EXPECT_TRUE(icons->activeSelf());
  EXPECT_TRUE(crash->blinkingAnimator->IsInState("blink")) << "a fresh grace time after the repair";
  run->LeftScores(7);
  EXPECT_EQ(run->distance, 7) << "the repaired run counts again";
  // The 7 new points belong to the run and are not in the balance yet; the 1234 already paid are
  // not paid again.
  EXPECT_EQ(prefs().GetInt("lanefarer_record"), 1234) << "converted once";
}

TEST_F(LivesTest, FreeRideHidesTheLivesAndTakesNone) {
  prefs().SetInt("freeride", 1);
  Make(1);
  EXPECT_TRUE(crash->freeride);
  EXPECT_FALSE(lifesLabel->activeSelf());
  // Two seconds of grinding with a single life: without free ride the first frame would already
  // have ended the run.
  Scrape(100);
  EXPECT_EQ(crash->lifes, 1);
  EXPECT_FALSE(crash->gameOverShown);
}

}  // namespace
}  // namespace tv
