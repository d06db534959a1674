#include "platform/timer/RepeatingTimer.h"

#include "platform/base/Log.h"

namespace tv {

bool RepeatingTimer::Start(std::chrono::milliseconds interval, std::function<void()> tick, TimerClock& clock) {
  Stop();
  if (interval.count() <= 0) {
    Log::Warning("timer: an interval of " + std::to_string(interval.count()) + " ms would never rest; not started");
    return false;
  }
  // Counted from now, not from whenever the thread gets going.
  const TimerClock::Duration first = clock.Now() + interval;
  const uint64_t sleeper = clock.Attach();
  thread_ = std::jthread([interval, tick = std::move(tick), &clock, sleeper, first](std::stop_token stop) {
    TimerClock::Duration next = first;
    while (clock.SleepUntil(sleeper, next, stop)) {
      tick();
      next += interval;
    }
    clock.Detach(sleeper);
  });
  return true;
}

void RepeatingTimer::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

}  // namespace tv
