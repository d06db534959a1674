#include "environment/SkyDomeInStep.h"

#include <cmath>

#include "environment/GameTime.h"
#include "environment/RealSky.h"
#include "platform/core/Engine.h"

namespace tv {

namespace {
constexpr float kJump = 2;  // s of difference taken for a jump, not the two clocks' rounding
}

float SkyDomeInStep::SinceDawn(float timeOfDay, float dawn, float dayLength) {
  if (!(dayLength > 0)) return 0;
  float t = std::fmod(timeOfDay - dawn, dayLength);
  if (t < 0) t += dayLength;
  return t;
}

// After the clock's own frame, so a time set this frame is seen this frame.
void SkyDomeInStep::LateUpdate() {
  if (!clock || !dome) return;
  const float day = dome->CycleLength();
  expected_ += engine().time().deltaTime();
  const float now = SinceDawn(clock->_timeOfDay, dawn, day);
  float off = std::fabs(now - SinceDawn(expected_, 0, day));
  off = std::fmin(off, day - off);
  if (synced_ && off < kJump) return;
  dome->StartAt(now);
  expected_ = now;
  synced_ = true;
}

}  // namespace tv
