// The side sensor on the real physics world: its rays, the "Car" tag, once per car
// and side, the speed floor, and the drift scorer behind the run's start.
#include <gtest/gtest.h>

#include "flow/GameStart.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "scoring/OvertakeScore.h"
#include "scoring/selectedgamecar.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

// A controller that holds the steering the test sets and never steps the car, so the
// drivetrain keeps the values the test writes.
class HeldSteering : public vehicle::CarController {
 public:
  void FixedUpdate() override {}
};

class SensorTest : public test::EngineFixture {
 protected:
  SensorTest() {
    InstallPhysics(engine());
    time().fixedDeltaTime = 0.02f;
    run = &scene().CreateObject("run").AddComponent<selectedgamecar>();
    run->distanceOn = false;
    // The sensor's car, heading +z at the origin: its rays start 0.9 m to each side, 0.5 m up.
    SceneObject& car = scene().CreateObject("player");
    car.tag("Player");
    drive = &car.AddComponent<vehicle::Drivetrain>();
    axles = &car.AddComponent<vehicle::Axles>();
    steering = &car.AddComponent<HeldSteering>();
    sensor = &car.AddComponent<OvertakeScore>();
    drive->maxPower = 500;
    drive->currentspeed = 100;
  }
  // A body `gap` m beyond the ray's origin on `side` (−1 left, +1 right).
  SceneObject& Beside(int side, float gap, const char* tag = "Car", int layer = 0) {
    SceneObject& o = scene().CreateObject(tag);
    o.tag(tag);
    o.layer(layer);
    o.transform().position({side * (0.9f + gap + 0.5f), 0.5f, 0});
    o.AddComponent<BoxCollider>(Vector3{1, 1, 4});
    return o;
  }
  void Steps(int n) { Step(n, 0.02f); }

  selectedgamecar* run = nullptr;
  vehicle::Drivetrain* drive = nullptr;
  vehicle::Axles* axles = nullptr;
  HeldSteering* steering = nullptr;
  OvertakeScore* sensor = nullptr;
};

TEST_F(SensorTest, ACloseFastPassScoresOncePerCarAndSide) {
  SceneObject& first = Beside(-1, 1);
  Steps(1);
  EXPECT_NEAR(run->distance, 150, 0.01f) << "(3 − 1) × 1.5 × 100 × 0.5";
  EXPECT_EQ(sensor->leftTraffic, &first);
  Steps(10);
  EXPECT_NEAR(run->distance, 150, 0.01f) << "the same car again scores nothing";
  EXPECT_TRUE(run->leftScore);
  EXPECT_FALSE(run->rightScore);

  // Another car on the left scores at once; the first one, seen again, then scores anew.
  scene().Destroy(first);
  SceneObject& second = Beside(-1, 2);
  Steps(2);  // the first goes at the end of the frame
  EXPECT_NEAR(run->distance, 150 + 75, 0.01f);
  EXPECT_EQ(sensor->leftTraffic, &second);

  // The right side keeps its own last car.
  Beside(1, 0.5f);
  Steps(3);
  EXPECT_NEAR(run->distance, 225 + 2.5f * 1.5f * 50, 0.01f);
  EXPECT_TRUE(run->rightScore);
}

TEST_F(SensorTest, SpeedFloorTagAndPresenceLayer) {
  struct Case {
    const char* what;
    float speed;
    const char* tag;
    int layer;
    float gap;
    float points;  // expected
  } cases[] = {
      {"just below 70", 69.9f, "Car", 0, 2.9f, 0},
      {"at 70", 70, "Car", 0, 2.9f, 0.1f * 1.5f * 35},
      {"untagged body", 100, "Untagged", 0, 1, 0},
      {"a presence box is never seen", 100, "Car", 9, 1, 0},
      {"out of reach", 100, "Car", 0, 3.2f, 0},
  };
  for (const Case& c : cases) {
    run->distance = 0;
    sensor->leftTraffic = {};
    drive->currentspeed = c.speed;
    SceneObject& o = Beside(-1, c.gap, c.tag, c.layer);
    Steps(1);
    EXPECT_NEAR(run->distance, c.points, 1e-3f) << c.what;
    scene().Destroy(o);
    Steps(1);
  }
}

TEST_F(SensorTest, BelowTheFloorTheCarIsNotMarkedAsScored) {
  drive->currentspeed = 60;
  Beside(-1, 1);
  Steps(5);
  EXPECT_EQ(run->distance, 0);
  drive->currentspeed = 80;  // catching up with the same car
  Steps(1);
  EXPECT_NEAR(run->distance, 2 * 1.5f * 40, 1e-3f);
}

class DriftSensorTest : public SensorTest {
 protected:
  DriftSensorTest() {
    prefs().SetInt("gameMode", 2);
    // Switched off, so the run starter does not start the run by itself: the test does.
    start = &scene().CreateObject("gameStart", nullptr, false).AddComponent<GameStart>();
    GameStart::obj = *start;
    RunStarter::current = *start;
    run->mode = GameMode::Drift;
    axles->rearAxle.leftWheel.slipAngle = 18;
    axles->rearAxle.rightWheel.slipAngle = 22;  // mean 20
    steering->steerInput = 0.4f;
  }
  GameStart* start = nullptr;
};

TEST_F(DriftSensorTest, PaysEveryWindowOnceTheRunHasStarted) {
  Steps(30);
  EXPECT_EQ(run->distance, 0) << "nothing before the run has started";
  start->gameStarted = true;
  Steps(15);
  EXPECT_EQ(run->distance, 9) << "0.6 a step for 15 steps";
  EXPECT_EQ(run->driftScore, 9);
  EXPECT_TRUE(run->rightScore);
  axles->rearAxle.leftWheel.slipAngle = axles->rearAxle.rightWheel.slipAngle = -20;
  Steps(15);
  EXPECT_EQ(run->distance, 18);
  EXPECT_EQ(run->driftScore, 18) << "both sides add to one streak";
  EXPECT_TRUE(run->leftScore);
}

TEST_F(DriftSensorTest, ASlideWithoutSteeringEarnsNothingAfterThreeSeconds) {
  start->gameStarted = true;
  steering->steerInput = 0;
  Steps(150);
  const float earned = run->distance;
  EXPECT_GT(earned, 0);
  Steps(150);
  EXPECT_EQ(run->distance, earned);
  steering->enabled(false);  // no controller at all reads as no steering either
  Steps(15);
  EXPECT_EQ(run->distance, earned);
}

}  // namespace
}  // namespace tv
