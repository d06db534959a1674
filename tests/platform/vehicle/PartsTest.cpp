// The vehicle's parts as pure functions: engine torque, gearbox rules, tyre curve,
// suspension, steering shaping and the driving aids.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/DrivingAids.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/Motor.h"
#include "platform/vehicle/Steering.h"
#include "platform/vehicle/Suspension.h"
#include "platform/vehicle/Tyre.h"

namespace tv::vehicle {
namespace {

TEST(MotorTest, FullLoadFollowsTorqueThenPowerAndDiesAtTheRedline) {
  MotorSettings m;
  m.idleRPM = 1000;
  m.maxRPM = 7000;
  // rpm | expected torque (N·m) with limits 200 N·m and 100 kW
  struct Row { float rpm, torque, tol; } rows[] = {
      {1000, 150, 0.5f},                 // three quarters at idle
      {2800, 200, 0.5f},                 // full torque from a third of the range
      {4774.6f, 200, 0.5f},              // P / ω = 200 exactly here
      {6000, 100000 / RpmToRadPerSec(6000), 0.5f},  // power-limited
      {7000, 0, 1e-3f},                  // fuel cut
      {7500, 0, 1e-3f},
  };
  for (const Row& r : rows) EXPECT_NEAR(FullLoadTorque(m, r.rpm, 200, 100), r.torque, r.tol) << r.rpm;
  // Power never exceeds the limit anywhere in the range.
  for (float rpm = 1000; rpm < 7000; rpm += 50)
    EXPECT_LE(FullLoadTorque(m, rpm, 200, 100) * RpmToRadPerSec(rpm), 100000 * 1.001f) << rpm;
}

TEST(MotorTest, ClosedThrottleBrakesAndTheGovernorHoldsIdle) {
  MotorSettings m;
  EXPECT_LT(MotorTorque(m, 4000, 0, m.maxTorque, m.maxPower), 0);  // engine braking
  EXPECT_GT(MotorTorque(m, m.idleRPM - 100, 0, m.maxTorque, m.maxPower), 0);  // below idle it pushes back up
  EXPECT_FLOAT_EQ(MotorTorque(m, 3000, 1, m.maxTorque, m.maxPower), FullLoadTorque(m, 3000, m.maxTorque, m.maxPower));
  EXPECT_EQ(MotorTorque(m, 0, 0, m.maxTorque, m.maxPower), GovernedThrottle(m, 0, 0) * FullLoadTorque(m, 0, m.maxTorque, m.maxPower));
}

TEST(GearboxTest, AutomaticShiftsAtTheThresholdsWithoutHunting) {
  GearboxSettings g;  // R, N, 3.6, 2.2, 1.5, 1.15, 0.92 × 3.7; up 6000, down 2800
  auto wheelRPMFor = [&](int gear, float engineRPM) { return engineRPM / TotalRatio(g, gear); };
  // gear | engine rpm in that gear | throttle | expected gear
  struct Row { int gear; float rpm; float throttle; int expect; } rows[] = {
      {2, 5990, 1, 2}, {2, 6000, 1, 3}, {6, 6500, 1, 6},   // top gear holds
      {3, 2900, 1, 3}, {3, 2700, 1, 2},                    // down below 2800
      {2, 2000, 1, 2},                                     // first never goes lower
      {3, 4600, 0.2f, 4}, {3, 4600, 1, 3},                 // part throttle shifts earlier
      {1, 3000, 1, 1},                                     // neutral stays
  };
  for (const Row& r : rows)
    EXPECT_EQ(AutomaticGear(g, {r.gear, wheelRPMFor(r.gear, r.rpm), r.throttle}), r.expect) << r.gear << " " << r.rpm;
  // Across all wheel speeds, no shift is one the next call would undo.
  for (int gear = 2; gear <= 6; ++gear)
    for (float w = 0; w < 3000; w += 5) {
      const int next = AutomaticGear(g, {gear, w, 1});
      if (next != gear) {
        EXPECT_NE(AutomaticGear(g, {next, w, 1}), gear) << gear << " at " << w;
      }
    }
}

TEST(GearboxTest, RatiosAndRangeChecks) {
  GearboxSettings g;
  EXPECT_EQ(FirstGear(g), 2);
  EXPECT_EQ(TopGear(g), 6);
  EXPECT_EQ(TotalRatio(g, 1), 0);
  EXPECT_LT(TotalRatio(g, 0), 0);
  EXPECT_EQ(TotalRatio(g, 7), 0);
  EXPECT_EQ(TotalRatio(g, -1), 0);
}

TEST(TyreTest, ForcePeaksAtThePeakSlipAndFallsToSliding) {
  TyreSettings t;
  const float load = 4000;
  EXPECT_NEAR(CombinedTyreForce(t, t.peakSlipRatio, 0, load).longitudinal, t.peakFriction * load, 1);
  EXPECT_NEAR(CombinedTyreForce(t, 0, t.peakSlipAngle, load).lateral, -t.peakFriction * load, 1);
  EXPECT_NEAR(CombinedTyreForce(t, -1, 0, load).longitudinal, -load * (t.slidingFriction + (1 - t.slidingFriction) * std::exp(-1.2f * 9)), 5);
  EXPECT_EQ(CombinedTyreForce(t, 0.5f, 5, 0).longitudinal, 0);
  EXPECT_EQ(CombinedTyreForce(t, 0, 0, load).lateral, 0);
  // Never more than the friction circle, for any mix of slips.
  for (float sr = -1; sr <= 1; sr += 0.05f)
    for (float sa = -40; sa <= 40; sa += 2.5f) {
      const TyreForce f = CombinedTyreForce(t, sr, sa, load);
      EXPECT_LE(std::hypot(f.longitudinal, f.lateral), t.peakFriction * load * 1.0001f);
    }
}

TEST(TyreTest, BrakingHardLeavesLessGripForCornering) {
  TyreSettings t;
  const float free = std::fabs(CombinedTyreForce(t, 0, 4, 4000).lateral);
  const float braking = std::fabs(CombinedTyreForce(t, -0.15f, 4, 4000).lateral);
  EXPECT_LT(braking, 0.6f * free);
}

TEST(SuspensionTest, SpringDamperAndBumpStop) {
  SuspensionSettings s;
  EXPECT_EQ(SuspensionForce(s, -0.01f, 1), 0);                 // in the air
  EXPECT_FLOAT_EQ(SuspensionForce(s, 0.1f, 0), 3000);          // 30000 N/m × 0.1 m
  EXPECT_FLOAT_EQ(SuspensionForce(s, 0.1f, 0.5f), 3000 + 1300);
  EXPECT_EQ(SuspensionForce(s, 0.01f, -5), 0);                 // rebound never pulls
  EXPECT_FLOAT_EQ(SuspensionForce(s, 0.25f, 0), 30000 * 0.25f + 150000 * 0.05f);
}

TEST(SteeringTest, SmoothingUsesSteerTimeOutAndReleaseTimeBack) {
  // current | target | dt | steerTime | releaseTime | expected
  struct Row { float cur, target, dt, steer, release, expect; } rows[] = {
      {0, 1, 0.1f, 0.5f, 0.2f, 0.2f},     // out at 1/0.5 per second
      {0.9f, 1, 0.1f, 0.5f, 0.2f, 1},     // no overshoot
      {1, 0, 0.1f, 0.5f, 0.2f, 0.5f},     // back at 1/0.2 per second
      {0.2f, -1, 0.1f, 0.5f, 0.2f, -0.12f}, // 0.04 s back to the centre, 0.06 s out
      {0, 3, 0.1f, 0, 0, 1},              // instant, and clamped
      {0.5f, 0.5f, 0.1f, 0.5f, 0.2f, 0.5f},
  };
  for (const Row& r : rows) EXPECT_NEAR(SmoothSteer(r.cur, r.target, r.dt, r.steer, r.release), r.expect, 1e-5f) << r.cur << "->" << r.target;
}

TEST(SteeringTest, AssistanceNarrowsTheLockAsSpeedRises) {
  SteeringSettings s;
  EXPECT_EQ(AssistedSteerLimit(s, 0.5f, 2.6f, 1, 7), 1);
  float last = 1;
  for (float v = 5; v <= 80; v += 5) {
    const float limit = AssistedSteerLimit(s, v, 2.6f, 1, 7);
    EXPECT_LE(limit, last);
    EXPECT_GE(limit, s.minAssistedShare);
    last = limit;
  }
  EXPECT_LT(last, 0.35f);
}

TEST(AidsTest, AbsReleasesOnlyPastItsSlipAndAboveItsSpeed) {
  AidSettings a;
  EXPECT_EQ(AbsBrakeShare(a, -0.05f, 20), 1);
  EXPECT_EQ(AbsBrakeShare(a, -0.3f, 20), 0);
  EXPECT_EQ(AbsBrakeShare(a, -1, 0.5f), 1);  // lets the car come to a standstill
}

TEST(AidsTest, TcsCutsThrottleOverItsBand) {
  AidSettings a;
  EXPECT_EQ(TcsThrottleShare(a, 0.05f), 1);
  EXPECT_NEAR(TcsThrottleShare(a, a.tcsSlip * 1.25f), 0.5f, 1e-4f);
  EXPECT_EQ(TcsThrottleShare(a, 1), 0);
}

TEST(AidsTest, EspBrakesTheWheelThatTurnsTheCarBack) {
  AidSettings a;
  // yaw rate | desired | wheel braked (FL 0, FR 1, RL 2, RR 3); + is a right turn
  struct Row { float yaw, desired; int wheel; } rows[] = {
      {30, 10, 0},    // right turn spinning in: outer front (left)
      {-30, -10, 1},  // left turn spinning in: outer front (right)
      {5, 20, 3},     // right turn pushing wide: inner rear (right)
      {-5, -20, 2},   // left turn pushing wide: inner rear (left)
  };
  for (const Row& r : rows) {
    const EspAction act = StabilityControl(a, r.yaw, r.desired, 20);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(act.brake[static_cast<size_t>(i)] > 0, i == r.wheel) << r.yaw << " " << i;
    EXPECT_LT(act.throttleShare, 1);
  }
  EXPECT_EQ(StabilityControl(a, 10, 9, 20).brake[0], 0);   // within the margin
  EXPECT_EQ(StabilityControl(a, 60, 0, 2).brake[0], 0);    // too slow to act
  EXPECT_NEAR(DesiredYawRate(5, 20, 2.6f, 1), std::min(20 * std::tan(5 * 0.0174533f) / 2.6f, 0.85f * 9.81f / 20) * 57.2958f, 1e-3f);
}

}  // namespace
}  // namespace tv::vehicle
