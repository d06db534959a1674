// The formulas of the traffic frame and of the spawner, as tables.
#include <gtest/gtest.h>

#include "traffic/SpawnSpread.h"
#include "traffic/TrafficSettings.h"
#include "traffic/TrafficStep.h"

namespace tv {
namespace {

TEST(TrafficStep, BrakingThreshold) {
  // At 4 units with speed 20 the car brakes above 4 − 20 × (2.2 / 15) ≈ 1.0667; at 15 above 15.
  struct Case {
    float current, d, speed;
    bool brakes;
  };
  for (Case c : {Case{1.06f, 4, 20, false}, Case{1.08f, 4, 20, true}, Case{15, 15, 20, false},
                 Case{15.01f, 15, 20, true}, Case{0, 0.5f, 20, true}, Case{0, 4, 0, false}})
    EXPECT_EQ(TrafficStep::ShouldBrake(c.current, c.d, c.speed), c.brakes) << c.current << " at " << c.d;
}

TEST(TrafficStep, SpeedChanges) {
  EXPECT_FLOAT_EQ(TrafficStep::Brake(20, 0.1f, 20), 15);
  EXPECT_FLOAT_EQ(TrafficStep::Brake(2, 0.1f, 20), 0);
  EXPECT_FLOAT_EQ(TrafficStep::SpeedUp(10, 0.15f, 20), 11);
  EXPECT_FLOAT_EQ(TrafficStep::SpeedUp(19.5f, 0.15f, 20), 20);
  EXPECT_FLOAT_EQ(TrafficStep::SpeedUp(25, 0.15f, 20), 25);  // above its target: not slowed
  EXPECT_NEAR(TrafficStep::CrashSlow(20, 1, 20), 0, 1e-6);
  EXPECT_NEAR(TrafficStep::CrashSlow(20, 0.3f, 30), 10, 1e-4);
  EXPECT_TRUE(TrafficStep::Hazard(2, 20));
  EXPECT_FALSE(TrafficStep::Hazard(2.01f, 20));
}

TEST(SpawnSpread, FiveCarsOverAThousandUnits) {
  // "trafficvolume" 5 and distance 500: spacing 200, cars at P + 300 − r ... P − 500 − r.
  const float P = 1234;
  const float spacing = SpawnSpread::Spacing(500, 5);
  EXPECT_FLOAT_EQ(spacing, 200);
  const float expected[5] = {300, 100, -100, -300, -500};
  for (int k = 1; k <= 5; ++k) {
    for (float r : {0.0f, 37.0f, 200.0f}) {
      EXPECT_FLOAT_EQ(SpawnSpread::SlotZ(P, 500, spacing, k, r, false), P + expected[k - 1] - r);
      // An oncoming lane mirrors it.
      EXPECT_FLOAT_EQ(SpawnSpread::SlotZ(P, 500, spacing, k, r, true), P - expected[k - 1] + r);
    }
  }
}

TEST(SpawnSpread, CarsNearThePlayerQueueBehindIt) {
  struct Case {
    float r;
    float z;  // of the second car of a forward lane, relative to P
  };
  // P + 100 − r lands within [P − 30, P + 30] for r in [70, 130]: it goes to P − 15 − 14.
  for (Case c : {Case{69, 31}, Case{70, -29}, Case{100, -29}, Case{130, -29}, Case{131, -31}}) {
    const float z = SpawnSpread::SlotZ(0, 500, 200, 2, c.r, false);
    EXPECT_FLOAT_EQ(SpawnSpread::ClearOfPlayer(z, 0, 2), c.z) << c.r;
  }
  EXPECT_FLOAT_EQ(SpawnSpread::ClearOfPlayer(0, 0, 5), -50);
}

TEST(SpawnSpread, NeighbourLanesByDirection) {
  struct Case {
    int i, count;
    bool backward, left, right;
    int expectLeft, expectRight;
  };
  for (Case c : {Case{0, 4, false, true, true, 1, -1},   // the first forward lane has no right neighbour
                 Case{3, 4, false, true, true, -1, 2},   // the last has no left one
                 Case{1, 4, true, true, true, 0, 2},     // oncoming: i − 1 is its left
                 Case{3, 4, true, true, true, 2, -1},
                 Case{1, 4, false, false, true, -1, 0},  // not allowed to the left
                 Case{0, 1, false, true, true, -1, -1}}) {
    SpawnSpread::Neighbours n = SpawnSpread::NeighbourLanes(c.i, c.count, c.backward, c.left, c.right);
    EXPECT_EQ(n.left, c.expectLeft) << c.i;
    EXPECT_EQ(n.right, c.expectRight) << c.i;
  }
}

TEST(TrafficSettings, SliderMapping) {
  EXPECT_FLOAT_EQ(TrafficSettings::VolumeToSlider(1), 0);
  EXPECT_FLOAT_EQ(TrafficSettings::VolumeToSlider(5), 0.5f);
  EXPECT_FLOAT_EQ(TrafficSettings::VolumeToSlider(14), 1);
  struct Case {
    float slider;
    int stored;
  };
  for (Case c : {Case{0, 1}, Case{0.1f, 1}, Case{0.3f, 3}, Case{1, 10}, Case{0.56f, 6}, Case{-1, 1}})
    EXPECT_EQ(TrafficSettings::SliderToVolume(c.slider), c.stored) << c.slider;
  EXPECT_FLOAT_EQ(TrafficSettings::ClampSpeed(2), 1.5f);
  EXPECT_FLOAT_EQ(TrafficSettings::ClampSpeed(0.1f), 0.5f);
}

}  // namespace
}  // namespace tv
