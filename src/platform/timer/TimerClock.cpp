/*
 * Implements the real clock over steady_clock and the manual clock over a counter that only
 * Advance moves. In the manual one, sleeping timers and Advance wait on the same condition
 * variable under one mutex, so a change to the time or to a sleeper notifies all of them.
 */
#include "platform/timer/TimerClock.h"

namespace tv {

namespace {

class SystemClock : public TimerClock {
 public:
  Duration Now() override { return std::chrono::steady_clock::now() - start_; }
#ifndef __EMSCRIPTEN__
  bool SleepUntil(uint64_t, Duration deadline, std::stop_token stop) override {
    std::unique_lock lock(mutex_);
    // Wakes early only for a stop request; the predicate never holds on its own.
    wake_.wait_until(lock, stop, start_ + deadline, [] { return false; });
    return !stop.stop_requested();
  }
#endif

 private:
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
#ifndef __EMSCRIPTEN__
  std::mutex mutex_;
  std::condition_variable_any wake_;
#endif
};

}  // namespace

TimerClock& TimerClock::System() {
  static SystemClock clock;
  return clock;
}

#ifndef __EMSCRIPTEN__
TimerClock::Duration ManualTimerClock::Now() {
  std::lock_guard lock(mutex_);
  return now_;
}

uint64_t ManualTimerClock::Attach() {
  std::lock_guard lock(mutex_);
  const uint64_t id = nextSleeper_++;
  // Starts as not asleep, which holds Advance back until the new thread reaches its first
  // SleepUntil.
  sleepers_[id] = {};
  return id;
}

void ManualTimerClock::Detach(uint64_t sleeper) {
  std::lock_guard lock(mutex_);
  sleepers_.erase(sleeper);
  changed_.notify_all();
}

bool ManualTimerClock::SleepUntil(uint64_t sleeper, Duration deadline, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  sleepers_[sleeper] = {true, deadline};
  changed_.notify_all();
  const bool due = changed_.wait(lock, stop, [&] { return now_ >= deadline; });
  // From here until the sleeper returns with a later deadline or detaches, Advance keeps waiting,
  // and so the tick in between has finished.
  sleepers_[sleeper].asleep = false;
  return due && !stop.stop_requested();
}

void ManualTimerClock::Advance(Duration by) {
  std::unique_lock lock(mutex_);
  now_ += by;
  changed_.notify_all();
  // With a 5 s timer and an advance of 12 s from zero, the thread passes deadlines 5 and 10
  // without resting, then sleeps on 15, which ends this wait. Called from inside a tick it would
  // wait for that very tick.
  changed_.wait(lock, [&] {
    for (const auto& [id, s] : sleepers_)
      if (!s.asleep || s.deadline <= now_) return false;
    return true;
  });
}

#endif

}  // namespace tv
