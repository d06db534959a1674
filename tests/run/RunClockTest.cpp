// The run clock: a changed time scale keeps the graphics level's physics step, and
// the one restore brings back scale 1 with that step.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "run/RunClock.h"

namespace tv {
namespace {

TEST(RunClock, ScaleAndRestoreKeepTheLevelsStepOrTheEnginesWhenNoLevelSetOne) {
  Time time;
  RunClock::SetStep(0);
  time.fixedDeltaTime = 0.02f;
  RunClock::SetScale(time, 0.3f);
  EXPECT_FLOAT_EQ(time.timeScale, 0.3f);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f) << "no level yet: the engine's step stays";

  RunClock::SetStep(1.0f / 90);
  time.fixedDeltaTime = 0.05f;  // changed behind the clock's back
  RunClock::SetScale(time, 0.3f);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 1.0f / 90);
  time.timeScale = 0;
  time.fixedDeltaTime = 0.05f;
  RunClock::Restore(time);
  EXPECT_FLOAT_EQ(time.timeScale, 1);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, 1.0f / 90);
  RunClock::SetStep(0);
}

}  // namespace
}  // namespace tv
