// The vehicle's components on the real physics world: a car built by CreateCar stands,
// drives, steers its wheel visuals and combines the inputs of two controllers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ArcadeAssistant.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/KeyboardCarController.h"
#include "platform/vehicle/ScriptedCarController.h"
#include "platform/vehicle/SoundController.h"
#include "support/EngineFixture.h"

namespace tv::vehicle {
namespace {

class VehicleComponentsTest : public test::EngineFixture {
 protected:
  VehicleComponentsTest() : physics(InstallPhysics(engine())) {
    time().fixedDeltaTime = 0.02f;
    road = &scene().CreateObject("Road");
    road->transform().position({0, -0.5f, 0});
    road->AddComponent<BoxCollider>(Vector3{400, 1, 400});
  }
  SceneObject& Car() {
    SceneObject& car = CreateCar(scene(), CarSettings{}, {0, 0, 0});
    controller = &car.AddComponent<ScriptedCarController>();
    return car;
  }
  void Steps(int n) { Step(n, 0.02f); }
  Physics& physics;
  SceneObject* road = nullptr;
  ScriptedCarController* controller = nullptr;
};

// Dropped a little above its rest height onto a flat road or a 10 % slope, handbrake
// on: the car settles on its springs and then stands still, with no rocking.
TEST_F(VehicleComponentsTest, SettlesAndStandsStillOnFlatAndSlopedRoads) {
  struct Case {
    float slopePercent;
    float dt;
    float creep;  // m allowed over the whole hold
  };
  const Case cases[] = {{0, 0.02f, 0.01f}, {0, 0.01f, 0.01f}, {10, 0.02f, 0.02f}, {10, 0.01f, 0.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slopePercent << " % at " << c.dt << " s");
    time().fixedDeltaTime = c.dt;
    const float a = std::atan(c.slopePercent / 100);
    const Vector3 normal{0, std::cos(a), -std::sin(a)};  // rises towards +z
    const Quaternion tilt = Quaternion::FromToRotation(Vector3::up(), normal);
    road->transform().SetPositionAndRotation(normal * -0.5f, tilt);
    SceneObject& car = Car();
    const Transform& body = car.transform();
    car.transform().SetPositionAndRotation(body.position() + normal * 0.1f, tilt * body.rotation());
    controller->next.handbrake = 1;
    auto* axles = car.GetComponent<Axles>();
    auto height = [&] { return Vector3::Dot(body.position(), normal); };  // above the road plane
    const Vector3 start = body.position();
    Step(static_cast<int>(std::lround(2 / c.dt)), c.dt);
    float lo = height(), hi = lo, worstTyre = 0;
    for (int i = 0; i < static_cast<int>(std::lround(8 / c.dt)); ++i) {
      Step(1, c.dt);
      lo = std::min(lo, height());
      hi = std::max(hi, height());
      for (int w = 0; w < 4; ++w) {
        ASSERT_TRUE(axles->wheel(w).grounded) << w;
        // The visual's centre sits one radius above the road.
        const float gap = Vector3::Dot(axles->wheel(w).model->transform().position(), normal) - axles->wheel(w).radius;
        worstTyre = std::max(worstTyre, std::fabs(gap));
      }
    }
    EXPECT_LT(hi - lo, 0.002f);
    EXPECT_LE(worstTyre, 0.005f);
    EXPECT_LT(Vector3::ProjectOnPlane(body.position() - start, normal).magnitude(), c.creep);
    scene().Destroy(car);
    Step(1, c.dt);
  }
}

TEST_F(VehicleComponentsTest, DrivesReportsAndStops) {
  SceneObject& car = Car();
  auto* d = car.GetComponent<Drivetrain>();
  controller->next.throttle = 1;
  Steps(250);  // 5 s
  EXPECT_GT(d->velo, 15);
  EXPECT_NEAR(d->currentspeed, car.GetComponent<RigidBody>()->velocity().magnitude() * 3.6f, 0.5f);
  EXPECT_GT(d->gear, d->neutral + 1) << "the automatic has shifted";
  EXPECT_GT(d->rpm, 1500);
  EXPECT_GT(car.transform().position().z, 30);
  controller->next = DriverInput{};
  controller->next.brake = 1;
  Steps(10);
  EXPECT_TRUE(controller->brakeKey);
  float slowest = d->velo;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    slowest = std::min(slowest, std::fabs(d->velo));
  }
  EXPECT_LT(slowest, 0.3f) << "came to a stop";
  EXPECT_TRUE(controller->reverse) << "holding the brake at rest selects reverse";
}

TEST_F(VehicleComponentsTest, SteeringTurnsTheCarAndTheRearSlipsUnderTheHandbrake) {
  SceneObject& car = Car();
  controller->next.throttle = 1;
  Steps(150);
  controller->next.throttle = 0;
  controller->next.steer = 1;
  controller->next.handbrake = 1;
  float maxSlip = 0;
  auto* axles = car.GetComponent<Axles>();
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    maxSlip = std::max(maxSlip, std::fabs(0.5f * (axles->rearAxle.leftWheel.slipAngle + axles->rearAxle.rightWheel.slipAngle)));
  }
  EXPECT_GT(controller->steerInput, 0.9f);
  EXPECT_GT(maxSlip, 10);
  EXPECT_GT(car.transform().position().x, 1) << "turned right";
}

TEST_F(VehicleComponentsTest, TransmissionSelectsTheDrivenWheels) {
  SceneObject& car = Car();
  auto* d = car.GetComponent<Drivetrain>();
  d->transmission = 1;
  d->ApplyTransmission();
  EXPECT_EQ(d->layout(), DriveLayout::Front);
  d->transmission = 7;  // unknown: logged, kept
  d->ApplyTransmission();
  EXPECT_EQ(d->layout(), DriveLayout::Front);
  controller->next.throttle = 1;
  controller->TCS = false;
  Steps(30);
  auto* axles = car.GetComponent<Axles>();
  EXPECT_GT(axles->frontAxle.leftWheel.slipRatio, 0.02f);
  EXPECT_LT(std::fabs(axles->rearAxle.leftWheel.slipRatio), 0.02f);
}

TEST_F(VehicleComponentsTest, KeyboardAndScriptedCarControllersCombine) {
  SceneObject& car = Car();
  auto& keys = car.AddComponent<KeyboardCarController>();
  (void)keys;
  input().QueueKey(KeyCode::W, true);
  Steps(100);
  EXPECT_GT(car.GetComponent<Drivetrain>()->velo, 3) << "the keyboard's throttle reached the car";
  controller->next.steer = -1;
  input().QueueKey(KeyCode::D, true);
  Steps(20);
  EXPECT_LT(controller->steerInput, -0.5f) << "both steer fully: the first controller's value wins the tie";
}

TEST_F(VehicleComponentsTest, SuspensionOffsetRaisesTheCar) {
  SceneObject& car = Car();
  controller->next.handbrake = 1;
  Steps(100);
  const float y0 = car.transform().position().y;
  auto* axles = car.GetComponent<Axles>();
  axles->frontAxle.suspensionTravelOffset = 0.1f;
  axles->rearAxle.suspensionTravelOffset = 0.1f;
  axles->updateAxleParams = true;
  Steps(150);
  EXPECT_FALSE(axles->updateAxleParams);
  EXPECT_NEAR(axles->frontAxle.leftWheel.suspensionTravel, CarSettings{}.front.suspension.travel + 0.1f, 1e-4f);
  EXPECT_NEAR(car.transform().position().y, y0 + 0.1f, 0.02f);
}

TEST(SoundControllerTest, ScrapeRisesOnContactAndFades) {
  test::EngineFixture::SetUpTestSuite();
  SoundController s;
  s.ReportContact(8);
  EXPECT_FLOAT_EQ(s.scrapeActivity(), 1);
  s.ReportContact(1);
  EXPECT_FLOAT_EQ(s.scrapeActivity(), 1) << "a light touch does not lower it";
}

TEST(SkidmarksTest, RingOverwritesTheOldestAndBreaksItsStrip) {
  Skidmarks marks;
  int last = -1;
  for (size_t i = 0; i < Skidmarks::kCapacity; ++i) last = marks.Add({0, 0, static_cast<float>(i)}, Vector3::up(), 1, 0.2f, last);
  EXPECT_EQ(marks.count(), Skidmarks::kCapacity);
  const int wrapped = marks.Add({0, 0, -1}, Vector3::up(), 1, 0.2f, -1);
  EXPECT_EQ(wrapped, 0);
  EXPECT_EQ(marks.marks()[1].lastIndex, -1) << "mark 1 continued mark 0, which is gone";
  EXPECT_EQ(marks.marks()[2].lastIndex, 1);
}

}  // namespace
}  // namespace tv::vehicle
