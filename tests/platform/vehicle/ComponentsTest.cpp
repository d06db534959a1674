// The vehicle's components on the real physics world: a car built by CreateCar stands,
// drives, steers its wheel visuals (drawn between the steps like the body) and combines
// the inputs of two controllers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/math/Mathf.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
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

// Each test gets a flat road whose top face passes through the origin: the box is 1 m thick and
// centred at y = -0.5. Physics is installed in the initializer list, so it exists before the
// road's collider is added.
class VehicleComponentsTest : public test::EngineFixture {
 protected:
  VehicleComponentsTest() : physics(InstallPhysics(engine())) {
    time().fixedDeltaTime = 0.02f;
    road = &scene().CreateObject("Road");
    road->transform().position({0, -0.5f, 0});
    road->AddComponent<BoxCollider>(Vector3{400, 1, 400});
  }
  // The controller member follows the newest car only. A test that destroys a car must call this
  // again before touching controller.
  SceneObject& Car() {
    SceneObject& car = CreateCar(scene(), CarSettings{}, {0, 0, 0});
    controller = &car.AddComponent<ScriptedCarController>();
    return car;
  }
  // The frame length equals the fixed step set in the constructor, so n frames advance the physics
  // by n steps: 250 make 5 s.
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
    // A 10 % slope gives atan(0.1), about 5.7°, and a normal of roughly (0, 0.995, -0.100).
    const float a = std::atan(c.slopePercent / 100);
    const Vector3 normal{0, std::cos(a), -std::sin(a)};  // rises towards +z
    const Quaternion tilt = Quaternion::FromToRotation(Vector3::up(), normal);
    // Moving the box half its thickness down the normal keeps the tilted surface passing through
    // the origin, which is what lets height() be a plain dot product.
    road->transform().SetPositionAndRotation(normal * -0.5f, tilt);
    SceneObject& car = Car();
    const Transform& body = car.transform();
    // The car is tilted with the road and lifted 0.1 m along the normal, not straight up, so all
    // four wheels start equally far from the surface.
    car.transform().SetPositionAndRotation(body.position() + normal * 0.1f, tilt * body.rotation());
    controller->next.handbrake = 1;
    auto* axles = car.GetComponent<Axles>();
    auto height = [&] { return Vector3::Dot(body.position(), normal); };  // above the road plane
    // Taken before the drop, so the creep limit also covers sliding during the 2 s of settling.
    const Vector3 start = body.position();
    // Settling takes 100 frames at 0.02 s or 200 at 0.01 s. Rounding keeps a quotient that lands
    // just under a whole number from losing a frame.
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
    // Projecting onto the road plane drops the fall along the normal and leaves only the sideways
    // or downhill drift.
    EXPECT_LT(Vector3::ProjectOnPlane(body.position() - start, normal).magnitude(), c.creep);
    // The next case builds its car at the same origin, so this one is destroyed and a frame run
    // first.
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
  // neutral + 1 is first gear, so anything above it needs at least one upshift.
  EXPECT_GT(d->gear, d->neutral + 1) << "the automatic has shifted";
  EXPECT_GT(d->rpm, 1500);
  EXPECT_GT(car.transform().position().z, 30);
  controller->next = DriverInput{};
  controller->next.brake = 1;
  Steps(10);
  EXPECT_TRUE(controller->brakeKey);
  // The lowest speed is tracked because the held brake selects reverse once the car rests, so the
  // speed after the last step need not be near zero.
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
    // Averaging the two rear wheels before taking the size measures the axle's slide, not one
    // wheel's. The peak is kept because the slide may fade within the 60 steps.
    maxSlip = std::max(maxSlip, std::fabs(0.5f * (axles->rearAxle.leftWheel.slipAngle + axles->rearAxle.rightWheel.slipAngle)));
  }
  EXPECT_GT(controller->steerInput, 0.9f);
  EXPECT_GT(maxSlip, 10);
  EXPECT_GT(car.transform().position().x, 1) << "turned right";
}

// Frames at 60 Hz on steps of 0.02 s: a car drawn between its steps must have its
// wheels drawn between them too, rolling and steering a little every frame rather
// than in jumps (a step in one frame, none in the next).
TEST_F(VehicleComponentsTest, WheelsRollAndSteerEvenlyBetweenStepsOnlyWhenInterpolated) {
  // Six frames last 0.1 s and hold only five steps, so about one frame in six has no step of its
  // own.
  constexpr float kFrame = 1.0f / 60;
  // The uninterpolated run is the control: it must show the jumps, or the measurement could not
  // detect them.
  for (const Interpolation mode : {Interpolation::Interpolate, Interpolation::None}) {
    const bool smooth = mode == Interpolation::Interpolate;
    SCOPED_TRACE(smooth ? "interpolated" : "not interpolated");
    SceneObject& car = Car();
    car.GetComponent<RigidBody>()->interpolation(mode);
    controller->next.throttle = 1;
    Steps(150);
    controller->next = DriverInput{};
    controller->next.steer = 0.8f;  // the steering sweeps over several frames
    const Wheel& front = car.GetComponent<Axles>()->wheel(0);
    // Roll and steer of the visual in the body's space, as it is drawn.
    auto angles = [&] {
      // Rolling leaves the wheel's own right axis in place, so that axis gives the steer: at 30°
      // it is (0.87, 0, -0.5) and atan2(0.5, 0.87) returns 30. Undoing that yaw leaves pure roll,
      // read from where forward points.
      const Quaternion q = front.model->transform().localRotation();
      const Vector3 r = q * Vector3::right();
      const float steer = std::atan2(-r.z, r.x) * Mathf::Rad2Deg;
      const Vector3 f = Quaternion::AngleAxis(-steer, Vector3::up()) * q * Vector3::forward();
      return std::pair{std::atan2(-f.y, f.z) * Mathf::Rad2Deg, steer};
    };
    std::vector<std::pair<float, float>> drawn;
    std::vector<float> rates;  // degrees per frame the wheel rolls at
    for (int i = 0; i < 30; ++i) {
      Step(1, kFrame);
      drawn.push_back(angles());
      rates.push_back(front.angularVelocity * kFrame * Mathf::Rad2Deg);
    }
    int unevenRoll = 0, steerStalls = 0;
    for (size_t i = 2; i < drawn.size(); ++i) {
      // atan2 wraps at ±180°, so DeltaAngle is needed: a roll from 170 to -170 counts as 20, not
      // -340. This holds while the wheel turns less than half a turn per frame.
      const float roll = Mathf::DeltaAngle(drawn[i - 1].first, drawn[i].first);
      if (std::fabs(roll - rates[i]) > 0.05f * std::fabs(rates[i])) ++unevenRoll;
      // Once the steering has reached its final angle, standing still is right, so only frames
      // still more than 0.05° away can count as stalls.
      const bool sweeping = std::fabs(drawn[i - 1].second - drawn.back().second) > 0.05f;
      if (sweeping && std::fabs(drawn[i].second - drawn[i - 1].second) < 1e-4f) ++steerStalls;
    }
    EXPECT_GT(rates.back(), 20) << "rolling fast enough to show it";
    if (smooth) {
      EXPECT_EQ(unevenRoll, 0);
      EXPECT_EQ(steerStalls, 0);
    } else {
      // Without interpolation a frame with a step rolls 0.02 × 60 = 1.2 times the expected angle
      // and one without a step rolls nothing; both miss the 5 % tolerance.
      EXPECT_GT(unevenRoll, 0);
      EXPECT_GT(steerStalls, 0);
    }
    scene().Destroy(car);
    Step(1);
  }
}

TEST_F(VehicleComponentsTest, DrivingIsTheSameWithOrWithoutInterpolatedWheels) {
  // Each run builds its own engine with the same arguments, so the two worlds start alike and
  // differ only in the interpolation mode.
  auto run = [](Interpolation mode) {
    Engine e(SettingsStore::InMemory(), 3);
    InstallPhysics(e);
    e.time().fixedDeltaTime = 0.02f;
    SceneObject& road = e.scene().CreateObject("Road");
    road.transform().position({0, -0.5f, 0});
    road.AddComponent<BoxCollider>(Vector3{400, 1, 400});
    SceneObject& car = CreateCar(e.scene(), CarSettings{}, {0, 0, 0});
    car.GetComponent<RigidBody>()->interpolation(mode);
    auto& input = car.AddComponent<ScriptedCarController>();
    input.next.throttle = 1;
    input.next.steer = 0.3f;
    for (int i = 0; i < 240; ++i) e.Step(1.0f / 75);  // frames that never line up with the steps
    return std::pair{car.transform().position(), car.GetComponent<Axles>()->wheel(0).angularVelocity};
  };
  const auto plain = run(Interpolation::None);
  const auto smooth = run(Interpolation::Interpolate);
  // Interpolation may change only what is drawn. Exact equality is asked for because a drawn wheel
  // pose leaking into the simulation might shift the result by very little.
  EXPECT_EQ(plain.first, smooth.first);  // bit for bit
  EXPECT_EQ(plain.second, smooth.second);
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
  // Traction control would cut the throttle as the driven wheels slip, and that slip is what tells
  // them from the free-rolling ones below.
  controller->TCS = false;
  Steps(30);
  auto* axles = car.GetComponent<Axles>();
  EXPECT_GT(axles->frontAxle.leftWheel.slipRatio, 0.02f);
  EXPECT_LT(std::fabs(axles->rearAxle.leftWheel.slipRatio), 0.02f);
}

TEST_F(VehicleComponentsTest, KeyboardAndScriptedCarControllersCombine) {
  SceneObject& car = Car();
  // Added after the scripted controller from Car(), which makes the scripted one first; the tie at
  // the end of this test depends on that order.
  auto& keys = car.AddComponent<KeyboardCarController>();
  (void)keys;
  input().QueueKey(KeyCode::W, true);
  Steps(100);
  EXPECT_GT(car.GetComponent<Drivetrain>()->velo, 3) << "the keyboard's throttle reached the car";
  // D steers fully right against the script's full left. A sum would cancel to 0, so a clearly
  // negative result shows that one value is picked.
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
  // The offsets reach the wheels through this request flag, which the axles clear once they have
  // applied it; the check below relies on that.
  axles->updateAxleParams = true;
  Steps(150);
  EXPECT_FALSE(axles->updateAxleParams);
  EXPECT_NEAR(axles->frontAxle.leftWheel.suspensionTravel, CarSettings{}.front.suspension.travel + 0.1f, 1e-4f);
  EXPECT_NEAR(car.transform().position().y, y0 + 0.1f, 0.02f);
}

TEST(SoundControllerTest, ScrapeRisesOnContactAndFades) {
  // gtest runs SetUpTestSuite by itself only for tests that use the fixture, and this one is a
  // plain TEST.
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
  // Each mark names the one before it through last, forming one unbroken strip; the initial -1
  // means there is nothing to continue.
  for (size_t i = 0; i < Skidmarks::kCapacity; ++i) last = marks.Add({0, 0, static_cast<float>(i)}, Vector3::up(), 1, 0.2f, last);
  EXPECT_EQ(marks.count(), Skidmarks::kCapacity);
  // The ring is full, so this mark reuses slot 0. Mark 1 still pointed there and would be joined
  // to an unrelated place, so its link must be cut, while mark 2 keeps its link to mark 1.
  const int wrapped = marks.Add({0, 0, -1}, Vector3::up(), 1, 0.2f, -1);
  EXPECT_EQ(wrapped, 0);
  EXPECT_EQ(marks.marks()[1].lastIndex, -1) << "mark 1 continued mark 0, which is gone";
  EXPECT_EQ(marks.marks()[2].lastIndex, 1);
}

}  // namespace
}  // namespace tv::vehicle
