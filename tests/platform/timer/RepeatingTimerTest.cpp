// The repeating timer on the real clock: it ticks on its own thread, Stop waits for
// it and nothing ticks afterwards, and an interval that would spin is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/timer/RepeatingTimer.h"

namespace tv {
namespace {

using namespace std::chrono_literals;

TEST(RepeatingTimer, TicksOnItsOwnThreadUntilStopped) {
  std::atomic<int> ticks{0};
  std::atomic<bool> offMainThread{true};
  const std::thread::id main = std::this_thread::get_id();
  RepeatingTimer timer;
  ASSERT_TRUE(timer.Start(10ms, [&] {
    if (std::this_thread::get_id() == main) offMainThread = false;
    ++ticks;
  }));
  // However loaded the machine, three ticks of 10 ms come well within five seconds.
  for (int i = 0; i < 500 && ticks < 3; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_GE(ticks.load(), 3);
  timer.Stop();
  EXPECT_FALSE(timer.running());
  const int atStop = ticks;
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(ticks.load(), atStop);
  EXPECT_TRUE(offMainThread);
}

TEST(RepeatingTimer, AnIntervalThatWouldSpinIsRefused) {
  RepeatingTimer timer;
  EXPECT_FALSE(timer.Start(0ms, [] {}));
  EXPECT_FALSE(timer.Start(-5ms, [] {}));
  EXPECT_FALSE(timer.running());
}

TEST(RepeatingTimer, ManualClockRunsEveryTickThatCameDue) {
  ManualTimerClock clock;
  std::atomic<int> ticks{0};
  RepeatingTimer timer;
  timer.Start(5s, [&] { ++ticks; }, clock);
  clock.Advance(4s);
  EXPECT_EQ(ticks.load(), 0);
  clock.Advance(26s);  // to 30 s: the ticks at 5, 10, ... 30
  EXPECT_EQ(ticks.load(), 6);
}

}  // namespace
}  // namespace tv
