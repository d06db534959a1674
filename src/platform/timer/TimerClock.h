// The clock the repeating timer sleeps on: the real steady clock, or a manual one
// that tests move forward by hand. Each timer attaches as a sleeper; the manual
// clock's Advance returns only when every attached timer has run the ticks that
// came due and sleeps again, so a test sees their effect at once.
//
//   ManualTimerClock clock;
//   RepeatingTimer t;
//   t.Start(std::chrono::seconds(5), [&] { ++ticks; }, clock);
//   clock.Advance(std::chrono::seconds(12));  // two ticks have run when it returns
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <stop_token>
#endif

namespace tv {

class TimerClock {
 public:
  using Duration = std::chrono::nanoseconds;  // since the clock's own start
  virtual ~TimerClock() = default;
  virtual Duration Now() = 0;
  virtual uint64_t Attach() { return 0; }
  virtual void Detach(uint64_t /*sleeper*/) {}
#ifndef __EMSCRIPTEN__  // a page has no threads to sleep: its timers are the browser's own
  // Sleeps until Now() >= deadline; false when `stop` was requested first.
  virtual bool SleepUntil(uint64_t sleeper, Duration deadline, std::stop_token stop) = 0;
#endif

  // The process's steady clock.
  static TimerClock& System();
};

#ifndef __EMSCRIPTEN__
class ManualTimerClock : public TimerClock {
 public:
  Duration Now() override;
  uint64_t Attach() override;
  void Detach(uint64_t sleeper) override;
  bool SleepUntil(uint64_t sleeper, Duration deadline, std::stop_token stop) override;

  // Moves the clock on; returns once every attached timer is asleep again with its
  // next deadline in the future.
  void Advance(Duration by);

 private:
  struct Sleeper {
    bool asleep = false;
    Duration deadline{0};
  };
  std::mutex mutex_;
  std::condition_variable_any changed_;
  Duration now_{0};
  std::map<uint64_t, Sleeper> sleepers_;
  uint64_t nextSleeper_ = 1;
};
#endif

}  // namespace tv
