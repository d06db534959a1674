/*
 * Applies the time scale, and writes the fixed step only when a positive one is stored.
 */
#include "run/RunClock.h"

#include "platform/base/StaticsRegistry.h"
#include "platform/core/Time.h"

namespace tv {

void RunClock::SetScale(Time& time, float scale) {
  time.timeScale = scale;
  if (step_ > 0) time.fixedDeltaTime = step_;
}

TV_REGISTER_STATICS(RunClock, [] { RunClock::SetStep(0); });

}  // namespace tv
