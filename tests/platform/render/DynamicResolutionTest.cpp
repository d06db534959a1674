/*
 * Checks how the render scale follows measured frame times. NextRenderScale makes a single
 * decision from an average, a budget and a range. DynamicResolution holds state around such
 * decisions: AddFrame feeds it one frame time, and ScaleFor gives the scale to draw at for the
 * given settings. It decides after kFramesPerDecision frames, or sooner when a run of frames is
 * far over budget, and it holds back from a scale that has just proved too slow. The tests feed
 * constant frame times so that each step can be worked out beforehand.
 */
#include "platform/render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tv::test {
namespace {

struct StepCase {
  const char* name;
  float scale, averageMs, budgetMs, minScale, maxScale;
  float expected;
};

class RenderScaleStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(RenderScaleStep, StepsWithinItsRangeAndHoldsInsideTheDeadBand) {
  const StepCase& c = GetParam();
  const ResolutionStep step = NextRenderScale(c.scale, c.averageMs, c.budgetMs, c.minScale, c.maxScale);
  EXPECT_NEAR(step.scale, c.expected, 1e-6f);
  // An exact comparison: a step that the range cancels, such as 0.5 held at its floor of 0.5, must
  // report no change.
  EXPECT_EQ(step.changed, step.scale != c.scale);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// A step is 0.05, cut at the range: 0.72 would fall to 0.67 but stops at 0.7, and 0.98 would rise
// to 1.03 but stops at 1. With a 16.7 ms budget, 15 ms holds and 12 ms steps up; that gap keeps
// the scale from swinging back and forth. A floor of 0.1 acts as 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderScaleStep,
    ::testing::Values(
        //        name                 scale  avg ms  budget  min   max   expected
        StepCase{"SlowStepsDown",      1.0f,  20.0f,  16.7f,  0.7f, 1.0f, 0.95f},
        StepCase{"JustOverStepsDown",  1.0f,  16.9f,  16.7f,  0.7f, 1.0f, 0.95f},
        StepCase{"WithinBudgetHolds",  1.0f,  16.5f,  16.7f,  0.7f, 1.0f, 1.0f},
        StepCase{"FastStepsUp",        0.8f,  12.0f,  16.7f,  0.7f, 1.0f, 0.85f},
        StepCase{"JustUnderHolds",     0.8f,  15.0f,  16.7f,  0.7f, 1.0f, 0.8f},
        StepCase{"NeverBelowItsFloor", 0.72f, 40.0f,  16.7f,  0.7f, 1.0f, 0.7f},
        StepCase{"NeverAboveItsTop",   0.98f, 5.0f,   16.7f,  0.6f, 1.0f, 1.0f},
        StepCase{"ThirtyFramesBudget", 0.9f,  30.0f,  33.3f,  0.6f, 1.0f, 0.9f},
        StepCase{"NoTimeNoChange",     0.9f,  kNaN,   16.7f,  0.6f, 1.0f, 0.9f},
        StepCase{"FloorBelowHalfIsHalf", 0.5f, 40.0f, 16.7f,  0.1f, 1.0f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DynamicResolution, FixedUnlessAFloorBelowTheTopIsGiven) {
  DynamicResolution res;
  QualitySettings q;  // 1 and 1: fixed
  for (int i = 0; i < 300; ++i) res.AddFrame(50, 16.7, q);
  EXPECT_EQ(res.ScaleFor(q), 1.0f) << "slow frames do not move a fixed scale";
  // An equal top and floor leave no range to move in, so the scale is fixed at that value.
  q.renderScale = 0.75f;
  q.minRenderScale = 0.75f;
  EXPECT_EQ(res.ScaleFor(q), 0.75f) << "a fixed scale below 1 holds from the first frame";
  q.renderScale = std::numeric_limits<float>::infinity();
  q.minRenderScale = 1;
  EXPECT_EQ(res.ScaleFor(q), 1.0f) << "a value that is not a number falls back to the full size";
}

TEST(DynamicResolution, StartsHalfwayDownRoomRaisesItAndFarLateFramesStepDownAtOnce) {
  DynamicResolution res;
  QualitySettings q;
  q.minRenderScale = 0.7f;
  const int decision = DynamicResolution::kFramesPerDecision;
  EXPECT_NEAR(res.ScaleFor(q), 0.85f, 1e-6f) << "the first frames are drawn halfway down the range";
  // Starting from (0.7 + 1) / 2 = 0.85, two whole decisions at 8 ms go to 0.9 and then 0.95.
  for (int i = 0; i < 2 * decision; ++i) res.AddFrame(8, 16.7, q);
  EXPECT_NEAR(res.ScaleFor(q), 0.95f, 1e-5f) << "two steps up with room to spare";
  // A little late (within a quarter) waits for a whole decision.
  for (int i = 0; i < decision - 1; ++i) res.AddFrame(19, 16.7, q);
  EXPECT_NEAR(res.ScaleFor(q), 0.95f, 1e-5f);
  // This frame completes the decision. 19 ms is over 16.7 but under the 20.9 or so that a quarter
  // more allows, so the step had to wait for it.
  res.AddFrame(19, 16.7, q);
  EXPECT_NEAR(res.ScaleFor(q), 0.9f, 1e-5f);
  // 25 ms is about one and a half times the budget. One frame short of the limit must leave the
  // scale alone; the next one moves it.
  for (int i = 0; i < DynamicResolution::kLateFramesToStepAtOnce - 1; ++i) res.AddFrame(25, 16.7, q);
  EXPECT_NEAR(res.ScaleFor(q), 0.9f, 1e-5f);
  res.AddFrame(25, 16.7, q);
  EXPECT_NEAR(res.ScaleFor(q), 0.85f, 1e-5f) << "frames far over the budget do not wait for thirty";
  for (int i = 0; i < 100; ++i) res.AddFrame(25, 16.7, q);
  EXPECT_NEAR(res.ScaleFor(q), 0.7f, 1e-5f) << "stays at its floor";
}

TEST(DynamicResolution, AScaleWhoseFramesRanLateWaitsTenSecondsBeforeAnotherTry) {
  DynamicResolution res;
  QualitySettings q;
  q.minRenderScale = 0.7f;
  const int decision = DynamicResolution::kFramesPerDecision;
  for (int i = 0; i < decision; ++i) res.AddFrame(12, 16.7, q);
  ASSERT_NEAR(res.ScaleFor(q), 0.9f, 1e-5f);
  for (int i = 0; i < decision; ++i) res.AddFrame(19, 16.7, q);  // 0.9 is too much here
  ASSERT_NEAR(res.ScaleFor(q), 0.85f, 1e-5f);
  int held = 0;
  // 0.875 lies midway between 0.85 and 0.9, so rounding cannot end the loop early. The second
  // condition ends it even if the scale never rises.
  while (res.ScaleFor(q) < 0.875f && held < 10 * DynamicResolution::kFramesBeforeRetry) {
    res.AddFrame(12, 16.7, q);
    ++held;
  }
  // One decision of slack on either side, because the scale moves by whole decisions and not on an
  // exact frame.
  EXPECT_GE(held, DynamicResolution::kFramesBeforeRetry - decision) << "not straight back into the late frames";
  EXPECT_LE(held, DynamicResolution::kFramesBeforeRetry + decision) << "but tried again in the end";
}

}  // namespace
}  // namespace tv::test
