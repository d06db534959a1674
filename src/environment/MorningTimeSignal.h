// Tells the world when the morning comes and when it goes: broadcasts "Morning Time"
// with true as the day begins and false as the night does (and the state in force on
// its first frame), for the lights that follow it (TimedLighting). Day is
// 280 <= t <= 720 s, as for the night objects.
#pragma once

#include "platform/core/Component.h"

namespace tv {

// Whether the time of day `t` (s into a 900-second day) is day.
constexpr bool IsMorning(float t) { return t >= 280 && t <= 720; }

class MorningTimeSignal : public Component {
 public:
  void Update() override;

 private:
  int last_ = -1;  // -1 before the first broadcast, else 0 night / 1 day
};

}  // namespace tv
