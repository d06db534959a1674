// When the next frame starts, for a game that waits for it itself (no display sync):
// on a running schedule of frame starts, not at a period after each frame's own start,
// so a wake-up a little late does not push every later frame back and the rate holds
// its target. A frame that ran past its slot starts at once and the schedule counts
// on from there: the frames after it are not hurried to catch up.
//
//   FramePacer pacer;
//   std::this_thread::sleep_until(pacer.Next(frameStart, Clock::now(), period));
#pragma once

#include <chrono>

namespace tv::app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // `frameStart` is when the frame that has just finished began (it sets the first
  // slot); `now` is when its work ended.
  Clock::time_point Next(Clock::time_point frameStart, Clock::time_point now, Clock::duration period);

 private:
  bool scheduled_ = false;
  Clock::time_point next_{};
};

}  // namespace tv::app
