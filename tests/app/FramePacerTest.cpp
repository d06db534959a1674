// The game's own pacing without a display sync: late wake-ups must not add up into a
// lower rate, and a frame that overran must not be followed by a burst.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace tv::app {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

TEST(FramePacerTest, LateWakeUpsDoNotAddUpAndAnOverrunRestartsTheSchedule) {
  const microseconds period(16667), work(9000), lateWake(300);
  const Clock::time_point t0{};
  FramePacer pacer;
  Clock::time_point start = t0;
  for (int frame = 1; frame <= 120; ++frame) {
    const Clock::time_point wake = pacer.Next(start, start + work, period);
    ASSERT_EQ(wake, t0 + frame * period) << "frame " << frame << ": on the schedule, whatever the sleeps overshot";
    start = wake + lateWake;
  }
  // A frame of 40 ms: the next starts as soon as it ends...
  const Clock::time_point overrunEnd = start + microseconds(40000);
  EXPECT_EQ(pacer.Next(start, overrunEnd, period), overrunEnd);
  // ...and the one after that a whole period later, not hurried to make up for it.
  EXPECT_EQ(pacer.Next(overrunEnd, overrunEnd + work, period), overrunEnd + period);
}

}  // namespace
}  // namespace tv::app
