// The scoring arithmetic: passes, the power factor, the drift windows, the fading of
// the side scores and the coin conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "run/Progress.h"
#include "scoring/ScoreRules.h"

namespace tv::scoring {
namespace {

TEST(PowerFactorTest, RoundsHalvesToEvenThenClamps) {
  struct Case {
    float maxPower;  // drivetrain maxPower
    float factor;    // expected clamp(R × 0.3, 1, 2)
  } cases[] = {
      {0, 1},     {300, 1},   {349, 1},   {350, 1.2f}, {400, 1.2f}, {450, 1.2f},  // 4.5 → 4
      {451, 1.5f}, {500, 1.5f}, {550, 1.8f},                                    // 5.5 → 6
      {600, 1.8f}, {650, 1.8f}, {651, 2},   {700, 2},    {2000, 2},   {-500, 1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PowerFactor(c.maxPower), c.factor) << "maxPower " << c.maxPower;
}

TEST(PassScoreTest, ClosenessSpeedAndPower) {
  // 1 unit to the left at speed 100 with maxPower 500: (3 − 1) × 1.5 × 100 × 0.5.
  EXPECT_FLOAT_EQ(PassScore(1, 100, 500), 150);
  // Nothing below 70; at 70 a pass at 2.9 scores 0.1 × factor × 35.
  EXPECT_EQ(PassScore(2.9f, 69.9f, 500), 0);
  EXPECT_NEAR(PassScore(2.9f, 70, 500), 0.1f * 1.5f * 35, 1e-4f);
  EXPECT_EQ(PassScore(1, std::nanf(""), 500), 0) << "an undefined speed scores nothing";
  EXPECT_FLOAT_EQ(PassScore(0, 100, 0), 150) << "closest pass, weakest engine";
}

TEST(FadeSideScoreTest, HoldsThenDropsOutsideDriftAndFadesSteadilyInDrift) {
  const float dt = 0.1f;
  // Traffic: alpha 1 loses only 0.5% per 0.1 s while at or above 0.95...
  EXPECT_NEAR(FadeSideScore(1, dt, false), 0.995f, 1e-6f);
  EXPECT_NEAR(FadeSideScore(0.95f, dt, false), 0.95f * (1 - 0.005f), 1e-6f);
  // ...and 20% per 0.1 s below it.
  EXPECT_NEAR(FadeSideScore(0.9f, dt, false), 0.72f, 1e-6f);
  // Drift: 30% per 0.1 s from the start.
  EXPECT_NEAR(FadeSideScore(1, dt, true), 0.7f, 1e-6f);
  // A long frame cannot overshoot below 0.
  EXPECT_EQ(FadeSideScore(0.5f, 2, true), 0);

  // A fresh traffic score at 60 fps stays visible about a second, then goes quickly.
  float alpha = 1;
  int frames = 0;
  while (alpha > kFadeDone && frames < 100000) {
    alpha = FadeSideScore(alpha, 1.0f / 60, false);
    ++frames;
  }
  EXPECT_GT(frames, 60);
  EXPECT_LT(frames, 60 * 5);
}

// Steps the scorer `steps` times and sums what it paid to each side.
struct Slide {
  DriftState s;
  float right = 0, left = 0;
  int payouts = 0;
  void Run(int steps, float angle, float steer, float speed, float dt = 0.02f) {
    for (int i = 0; i < steps; ++i) {
      DriftPayout p = DriftStep(s, angle, steer, speed, dt);
      if (!p.paid) continue;
      ++payouts;
      (p.sign > 0 ? right : left) += p.points;
      EXPECT_EQ(p.points, std::trunc(p.points)) << "only whole points are paid";
    }
  }
};

TEST(DriftStepTest, PaysTheWholePartOfEachWindow) {
  // Angle 20 at speed 100: 0.6 a step, 15 steps of 0.02 s to a window: 9 points.
  Slide slide;
  slide.Run(14, 20, 0.5f, 100);
  EXPECT_EQ(slide.payouts, 0) << "the window is not closed yet";
  EXPECT_NEAR(slide.s.driftScores, 14 * 0.6f, 1e-4f);
  slide.Run(1, 20, 0.5f, 100);
  EXPECT_EQ(slide.payouts, 1);
  EXPECT_EQ(slide.right, 9);
  EXPECT_EQ(slide.s.driftScores, 0);
  EXPECT_EQ(slide.s.driftTimer, 0);

  // Speed 40 gives 20 × 0.03 × 0.6 = 0.36 a step: 5.4 a window, 5 paid, fraction dropped.
  Slide slow;
  slow.Run(30, -20, 0.5f, 40);
  EXPECT_EQ(slow.payouts, 2);
  EXPECT_EQ(slow.left, 10);
  EXPECT_EQ(slow.right, 0);
  // Speed 5 is held at the 0.3 floor: 0.18 a step.
  Slide crawl;
  crawl.Run(15, 20, 0.5f, 5);
  EXPECT_EQ(crawl.right, 2);
  // A car at rest settling on its springs shows big slip angles: no slide at all.
  Slide atRest;
  atRest.Run(250, 89, 0.5f, 0.02f);
  EXPECT_EQ(atRest.payouts, 0);
  EXPECT_EQ(atRest.s.sign, 0);
}

TEST(DriftStepTest, DropsAWindowThatEndsOutOfTheSlide) {
  Slide slide;
  slide.Run(14, 20, 0.5f, 100);  // 8.4 gathered
  slide.Run(1, 5, 0.5f, 100);    // the window closes with the car straight
  EXPECT_EQ(slide.payouts, 0);
  EXPECT_EQ(slide.s.sign, 0);
  EXPECT_EQ(slide.s.driftScores, 0) << "the window's points are dropped";
  // An angle of exactly 10 is not a slide.
  Slide edge;
  edge.Run(15, 10, 0.5f, 100);
  EXPECT_EQ(edge.payouts, 0);
  EXPECT_EQ(edge.s.sign, 0);
}

TEST(DriftStepTest, ChangingSidesPaysTheSideAtTheWindowsEnd) {
  Slide slide;
  slide.Run(10, -20, 0.5f, 100);
  slide.Run(5, 20, 0.5f, 100);
  EXPECT_EQ(slide.left, 0);
  EXPECT_EQ(slide.right, 9) << "the whole window goes to the side of its last step";
}

TEST(DriftStepTest, NoSteeringForThreeSecondsEarnsNothing) {
  Slide slide;
  slide.Run(149, 20, 0, 100);  // 2.98 s without steering: still earning
  EXPECT_FALSE(slide.s.inputSteerNotUsed);
  EXPECT_EQ(slide.right, 81) << "nine windows of 9";
  slide.Run(1, 20, 0, 100);
  EXPECT_TRUE(slide.s.inputSteerNotUsed);
  EXPECT_EQ(slide.right, 81 + 8) << "the step at 3 s no longer gathers: 14 steps of 0.6";
  const float paidBefore = slide.right;
  slide.Run(150, 20, 0, 100);
  EXPECT_EQ(slide.right, paidBefore) << "a slide without steering input earns nothing";
  // One touch of the wheel restores the scoring at once.
  slide.Run(15, 20, -0.1f, 100);
  EXPECT_FALSE(slide.s.inputSteerNotUsed);
  EXPECT_EQ(slide.s.inputTimer, 0);
  EXPECT_GT(slide.right, paidBefore);
}

TEST(CoinConversionTest, TruncatesTowardsZeroAndSaturates) {
  struct Case {
    int32_t record;
    float points;
    int32_t balance;
  } cases[] = {
      {0, 1234.9f, 1234},
      {100, 0.99f, 100},
      {100, -0.5f, 100},  // towards zero, not down
      {100, -1.5f, 99},
      {std::numeric_limits<int32_t>::max() - 1, 10, std::numeric_limits<int32_t>::max()},
      {5, 1e30f, std::numeric_limits<int32_t>::max()},
      {5, std::nanf(""), 5},
      {5, std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AddRunPoints(c.record, c.points), c.balance) << c.record << " + " << c.points;
  EXPECT_EQ(SaturatingCoins(-10, -int64_t{1} << 40), 0) << "a balance is never negative";
}

}  // namespace
}  // namespace tv::scoring
