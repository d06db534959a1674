/*
 * Drives the tick from a jthread that sleeps on a TimerClock until each deadline, or under
 * Emscripten from the browser's interval callback. Start goes through Stop first, so a timer never
 * has two threads or intervals at once.
 */
#include "platform/timer/RepeatingTimer.h"

#include "platform/base/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

namespace tv {

bool RepeatingTimer::Start(std::chrono::milliseconds interval, std::function<void()> tick, TimerClock& clock) {
  Stop();
  if (interval.count() <= 0) {
    Log::Warning("timer: an interval of " + std::to_string(interval.count()) + " ms would never rest; not started");
    return false;
  }
#ifdef __EMSCRIPTEN__
  (void)clock;
  tick_ = std::move(tick);
  interval_ = emscripten_set_interval(&RepeatingTimer::Tick, static_cast<double>(interval.count()), this);
  return true;
#else
  // Counted from now, not from whenever the thread gets going.
  const TimerClock::Duration first = clock.Now() + interval;
  // Attached before the thread exists, so a manual clock advanced right after Start already waits
  // for this timer. The thread keeps a reference to the clock, which must outlive it.
  const uint64_t sleeper = clock.Attach();
  thread_ = std::jthread([interval, tick = std::move(tick), &clock, sleeper, first](std::stop_token stop) {
    TimerClock::Duration next = first;
    while (clock.SleepUntil(sleeper, next, stop)) {
      tick();
      // Steps from the old deadline, not from Now(): at 5 s, a tick taking 1 s still leaves
      // deadlines at 5, 10 and 15 s.
      next += interval;
    }
    clock.Detach(sleeper);
  });
  return true;
#endif
}

#ifdef __EMSCRIPTEN__
void RepeatingTimer::Tick(void* timer) { static_cast<RepeatingTimer*>(timer)->tick_(); }

void RepeatingTimer::Stop() {
  if (!interval_) return;
  emscripten_clear_interval(interval_);
  interval_ = 0;
}
#else
void RepeatingTimer::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}
#endif

}  // namespace tv
