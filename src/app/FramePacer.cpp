/*
 * Derives each frame's start from the one scheduled before it, never earlier than now.
 */
#include "app/FramePacer.h"

namespace tv::app {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point frameStart, Clock::time_point now,
                                               Clock::duration period) {
  next_ = (scheduled_ ? next_ : frameStart) + period;
  scheduled_ = true;
  // With a period of 16 ms, a slot due at 116 and work done at 120 give 120, and the next slot is
  // 136.
  if (next_ < now) next_ = now;
  return next_;
}

}  // namespace tv::app
