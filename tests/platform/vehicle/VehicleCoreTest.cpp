// The whole car on a plane (FreeBody, no physics world): the faults raycast cars are
// known for — creeping at rest, sliding down a slope, jitter at low speed, results
// that change with the step size — plus the gearbox's reverse, manual shifts and nitro.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/SoloVehicle.h"

namespace tv::vehicle {
namespace {

// The slope is given in percent, as on a road sign: 10 percent is a rise of 0.1 per unit of
// length, so the angle is atan(0.1), about 5.7 degrees. The normal leans towards -z, which makes
// the surface climb along +z and puts downhill at -z; the rolling test depends on that direction.
// Zero percent gives level ground.
PlaneGround Slope(float percent) {
  const float a = std::atan(percent / 100.0f);
  return PlaneGround(Vector3{0, std::cos(a), -std::sin(a)});
}

// Holds one input for the whole time. The step count is rounded, not truncated, because a float
// quotient can land just under a whole number: 2.5 s at 0.02 must give 125 steps, not 124.
void Drive(SoloVehicle& car, float seconds, float dt, const DriverInput& in) {
  const int n = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < n; ++i) car.Step(dt, in);
}

// The allowed creep is in centimetres while positions are in metres, hence the factor of 100 in
// the check.
struct HoldCase {
  float slopePercent, dt, maxCreepCm;
};
class HoldTest : public ::testing::TestWithParam<HoldCase> {};

// The start is taken before the first step, so sliding while the suspension settles counts too.
// Projecting onto the plane removes the settling itself, which runs along the normal and is not
// creep. The speed check at the end catches a car that is still sliding slowly within its
// allowance.
TEST_P(HoldTest, HandbrakeHoldsTheCarStill) {
  const HoldCase c = GetParam();
  SoloVehicle car(CarSettings{}, Slope(c.slopePercent));
  car.Place({0, 0, 0}, 0);
  const Vector3 start = car.body().position();
  DriverInput in;
  in.handbrake = 1;
  Drive(car, 10, c.dt, in);
  const float creep = Vector3::ProjectOnPlane(car.body().position() - start, car.ground().normal()).magnitude();
  EXPECT_LT(creep * 100, c.maxCreepCm);
  EXPECT_EQ(car.core().GroundedWheels(), 4);
  EXPECT_LT(car.body().velocity().magnitude(), 0.005f);
}

// The allowance grows with the slope, 1, 2 and 3 cm, but not with the step size: on one slope each
// step size must meet the same limit.
INSTANTIATE_TEST_SUITE_P(Surfaces, HoldTest,
                         ::testing::Values(HoldCase{0, 0.02f, 1}, HoldCase{0, 0.01f, 1}, HoldCase{0, 1 / 60.0f, 1},
                                           HoldCase{10, 0.02f, 2}, HoldCase{10, 0.01f, 2}, HoldCase{10, 1 / 60.0f, 2},
                                           HoldCase{20, 0.02f, 3}));

// The counterpart of HoldTest: whatever keeps a braked car still must let go without brakes.
// Frictionless sliding on this slope would cover roughly 12 m in 5 s, so 1 m leaves ample room for
// rolling and engine drag.
TEST(VehicleCoreTest, WithoutBrakesACarRollsDownTheSlope) {
  SoloVehicle car(CarSettings{}, Slope(10));
  car.Place({0, 0, 0}, 0);
  const float z0 = car.body().position().z;
  Drive(car, 5, 0.02f, DriverInput{});
  EXPECT_LT(car.body().position().z, z0 - 1.0f) << "the anchors must not hold a free-rolling car";
}

// The first second lets the car settle and is not measured. After that the peak counts, not the
// average, so a single twitch in 5 s is enough to fail.
TEST(VehicleCoreTest, NoJitterWhileStanding) {
  for (float dt : {0.02f, 0.01f}) {
    SoloVehicle car(CarSettings{});
    car.Place({0, 0, 0}, 0);
    Drive(car, 1, dt, DriverInput{});
    float maxSpeed = 0, maxSpin = 0;
    for (int i = 0; i < static_cast<int>(5 / dt); ++i) {
      car.Step(dt, DriverInput{});
      maxSpeed = std::max(maxSpeed, car.body().velocity().magnitude());
      maxSpin = std::max(maxSpin, car.body().angularVelocity().magnitude());
    }
    EXPECT_LT(maxSpeed, 0.002f) << dt;
    EXPECT_LT(maxSpin, 0.002f) << dt;
  }
}

TEST(VehicleCoreTest, CrawlingSlowlyIsSmooth) {
  // Walking pace on a light throttle: the speed rises without reversing sign or shaking.
  SoloVehicle car(CarSettings{});
  car.Place({0, 0, 0}, 0);
  DriverInput in;
  in.throttle = 0.15f;
  float last = 0;
  int drops = 0;
  for (int i = 0; i < 150; ++i) {
    car.Step(0.02f, in);
    const float v = car.core().drivetrain().velo;
    // A loss of up to 0.01 in one step passes as noise. The check on the final speed is needed as
    // well, since a car that never moves has no drops either.
    if (v < last - 0.01f) ++drops;
    last = v;
  }
  EXPECT_GT(last, 0.1f);
  EXPECT_EQ(drops, 0);
}

// Seconds from rest to 60 km/h, and metres from that point to a standstill.
struct Figures {
  float to60, stop60;
};
Figures Measure(float dt) {
  Figures f{};
  SoloVehicle car(CarSettings{});
  car.Place({0, 0, 0}, 0);
  DriverInput in;
  in.throttle = 1;
  float t = 0;
  // 60 / 3.6 is 16.67 m/s. The 30 s cap ends the loop for a car that never gets there. Time
  // advances in whole steps, so the figure is no finer than dt.
  while (car.core().drivetrain().velo < 60 / 3.6f && t < 30) {
    car.Step(dt, in);
    t += dt;
  }
  f.to60 = t;
  const Vector3 start = car.body().position();
  in = DriverInput{};
  in.brake = 1;
  // The loop has to end at standstill: a brake held at rest selects reverse after a moment, and
  // the car would then back up and spoil the distance. The step cap only guards against an endless
  // run.
  for (int i = 0; i < 2000 && car.body().velocity().magnitude() > 0.05f; ++i) car.Step(dt, in);
  f.stop60 = Vector3::Distance(start, car.body().position());
  return f;
}

// The 0.02 s run is the reference and the other two may differ by 3 percent; a time of 5 s would
// allow 0.15 s either way.
TEST(VehicleCoreTest, ResultsHardlyDependOnTheStepSize) {
  const Figures a = Measure(0.02f), b = Measure(0.01f), c = Measure(1 / 60.0f);
  for (const Figures& o : {b, c}) {
    EXPECT_NEAR(o.to60, a.to60, 0.03f * a.to60);
    EXPECT_NEAR(o.stop60, a.stop60, 0.03f * a.stop60);
  }
}

// Compared exactly, without a tolerance, so state leaking from one car to the next or an
// uninitialised value shows up. The steering sine runs through 8 radians, more than a full cycle,
// and so covers both directions.
TEST(VehicleCoreTest, SameInputsGiveTheSameState) {
  auto drive = [] {
    SoloVehicle car(CarSettings{});
    car.Place({0, 0, 0}, 0);
    for (int i = 0; i < 400; ++i) {
      DriverInput in;
      in.throttle = 1;
      in.steer = std::sin(static_cast<float>(i) * 0.02f);
      car.Step(0.02f, in);
    }
    // make_tuple stores copies, so the result outlives the car.
    return std::make_tuple(car.body().position(), car.body().rotation(), car.core().drivetrain().rpm);
  };
  EXPECT_EQ(drive(), drive());
}

// Ten steps on the brake must not select reverse yet; 125 more must select it and get the car
// moving backwards. The throttle then has to cancel both the gear and the backward speed.
TEST(VehicleCoreTest, AutomaticReversesOnTheBrakeAtRestAndDrivesOffOnTheThrottle) {
  SoloVehicle car(CarSettings{});
  car.Place({0, 0, 0}, 0);
  DriverInput brake;
  brake.brake = 1;
  Drive(car, 0.2f, 0.02f, brake);
  EXPECT_FALSE(car.core().drivetrain().reverse) << "a moment of standing comes first";
  Drive(car, 2.5f, 0.02f, brake);
  EXPECT_TRUE(car.core().drivetrain().reverse);
  EXPECT_LT(car.core().drivetrain().gear, car.core().settings().gearbox.neutral);
  EXPECT_LT(car.core().drivetrain().velo, -0.5f) << "in reverse the brake pedal drives backwards";
  DriverInput go;
  go.throttle = 1;
  Drive(car, 3, 0.02f, go);
  EXPECT_FALSE(car.core().drivetrain().reverse);
  EXPECT_GT(car.core().drivetrain().velo, 0.5f);
}

TEST(VehicleCoreTest, ManualGearboxTakesValidTargetsOnly) {
  CarSettings manual;
  manual.automatic = false;
  SoloVehicle car(manual);
  car.Place({0, 0, 0}, 0);
  const GearboxSettings& g = car.core().settings().gearbox;
  EXPECT_EQ(car.core().drivetrain().gear, g.neutral);
  DriverInput in;
  in.targetGear = g.neutral + 1;
  car.Step(0.02f, in);
  EXPECT_EQ(car.core().drivetrain().gear, g.neutral + 1);
  EXPECT_TRUE(car.core().drivetrain().changingGear);
  // An index outside the gear table is ignored, yet the shift already under way still finishes
  // while it is being requested.
  in.targetGear = 99;
  Drive(car, 1, 0.02f, in);
  EXPECT_EQ(car.core().drivetrain().gear, g.neutral + 1);
  EXPECT_FALSE(car.core().drivetrain().changingGear);
}

TEST(VehicleCoreTest, NitroRaisesBothLimitsWhileSetAndNotAfter) {
  CarSettings s;
  SoloVehicle car(s);
  car.Place({0, 0, 0}, 0);
  car.flags.nitro = true;
  car.flags.nitroCof = 1.3f;
  car.Step(0.02f, DriverInput{});
  EXPECT_FLOAT_EQ(car.core().drivetrain().maxPower, s.motor.maxPower * 1.3f);
  EXPECT_FLOAT_EQ(car.core().drivetrain().maxTorque, s.motor.maxTorque * 1.3f);
  car.flags.nitro = false;
  car.Step(0.02f, DriverInput{});
  EXPECT_FLOAT_EQ(car.core().drivetrain().maxPower, s.motor.maxPower);
  EXPECT_FLOAT_EQ(car.core().drivetrain().maxTorque, s.motor.maxTorque);
}

TEST(VehicleCoreTest, OnlyTheDrivenWheelsSpinUpAtLaunch) {
  // layout | wheels that should lead the road speed (FL, FR, RL, RR)
  struct Row { DriveLayout layout; bool driven[4]; } rows[] = {
      {DriveLayout::Rear, {false, false, true, true}},
      {DriveLayout::Front, {true, true, false, false}},
      {DriveLayout::All, {true, true, true, true}},
  };
  for (const Row& r : rows) {
    SoloVehicle car(CarSettings{});
    car.flags.layout = r.layout;
    // Traction control would cut the throttle and hold down the very slip this test looks for.
    car.flags.TCS = false;
    car.Place({0, 0, 0}, 0);
    DriverInput in;
    in.throttle = 1;
    Drive(car, 1, 0.02f, in);
    for (int i = 0; i < 4; ++i) {
      const auto& w = car.core().wheels()[static_cast<size_t>(i)];
      // Comparing two booleans tests both directions: driven wheels must exceed 0.02 and
      // free-rolling ones must not.
      EXPECT_EQ(w.slipRatio > 0.02f, r.driven[i]) << static_cast<int>(r.layout) << " wheel " << i << " slip " << w.slipRatio;
    }
  }
}

TEST(VehicleCoreTest, WheelsOffTheRoadCarryNoLoad) {
  SoloVehicle car(CarSettings{});
  car.Place({0, 0, 0}, 0);
  // Place puts the car on its wheels, so it is lifted afterwards. In one step of 0.02 s it falls
  // only a few millimetres and stays clear of the road.
  car.body().SetPose(car.body().position() + Vector3{0, 2, 0}, car.body().rotation());
  car.Step(0.02f, DriverInput{});
  EXPECT_FALSE(car.core().OnGround());
  for (const auto& w : car.core().wheels()) {
    EXPECT_EQ(w.load, 0);
    EXPECT_EQ(w.lateralForce, 0);
  }
}

TEST(VehicleCoreTest, SteeringAssistanceLimitsTheAngleAtSpeed) {
  CarSettings s;
  for (bool assist : {false, true}) {
    SoloVehicle car(s);
    car.flags.steerAssistance = assist;
    // With smoothing on, one step would move the wheels only part of the way to full lock, and the
    // angle would be small even without assistance.
    car.flags.smoothInput = false;
    car.Place({0, 0, 0}, 0, 30);
    DriverInput in;
    in.steer = 1;
    car.Step(0.02f, in);
    if (assist)
      EXPECT_LT(car.core().drivetrain().steerAngle, 0.5f * s.steering.maxSteerAngle);
    else
      EXPECT_FLOAT_EQ(car.core().drivetrain().steerAngle, s.steering.maxSteerAngle);
  }
}

}  // namespace
}  // namespace tv::vehicle
