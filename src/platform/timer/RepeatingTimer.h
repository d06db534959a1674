// A repeating wall-clock timer: calls `tick` on a worker thread every `interval`
// of real time, counted from Start (ticks do not drift with the time a tick takes).
// Whatever a tick touches is shared with the main thread and must be atomic or
// locked by the caller. In the browser, which gives a page no threads here, the
// browser's interval timer calls `tick` on the main thread between frames instead.
//
//   RepeatingTimer timer;
//   timer.Start(std::chrono::seconds(5), [&counter] { counter.fetch_add(5); });
//   ...
//   timer.Stop();  // no tick runs after it returns
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/timer/TimerClock.h"

namespace tv {

class RepeatingTimer {
 public:
  RepeatingTimer() = default;
  ~RepeatingTimer() { Stop(); }
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  // Starts ticking (a running timer is stopped first). An interval of zero or less
  // would spin: the timer stays stopped and Start returns false.
  bool Start(std::chrono::milliseconds interval, std::function<void()> tick, TimerClock& clock = TimerClock::System());
  // Stops and waits for a tick under way. Never call it from inside a tick.
  void Stop();
#ifdef __EMSCRIPTEN__
  bool running() const { return interval_ != 0; }

 private:
  static void Tick(void* timer);
  long interval_ = 0;  // the browser's timer id; 0 when stopped
  std::function<void()> tick_;
#else
  bool running() const { return thread_.joinable(); }

 private:
  std::jthread thread_;
#endif
};

}  // namespace tv
