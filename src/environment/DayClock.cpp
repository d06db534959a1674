/*
 * Computes the day's phase, light levels and clock text from the values passed in and keeps no
 * state. Times are in game seconds, except in GlowAt, which takes fractions of a day.
 */
#include "environment/DayClock.h"

#include <algorithm>
#include <cmath>

namespace tv {

float AdvanceTimeOfDay(float timeOfDay, float delta, float dayLengthSeconds) {
  timeOfDay += delta;
  if (timeOfDay > dayLengthSeconds) timeOfDay -= dayLengthSeconds;
  return timeOfDay;
}

DayPhase PhaseAt(float timeOfDay, float nightStartsSeconds) {
  if (timeOfDay < nightStartsSeconds) return DayPhase::SunRise;
  if (timeOfDay > nightStartsSeconds) return DayPhase::SunSet;
  return DayPhase::Idle;
}

float DaylightAt(DayPhase phase, float timeOfDay, float dayStartsSeconds, float nightStartsSeconds,
                 float dayLengthSeconds, float modifier) {
  const float c = dayLengthSeconds, m = modifier;
  switch (phase) {
    case DayPhase::Idle:
      return 0.0f;
    case DayPhase::SunRise:
      return std::clamp((timeOfDay - dayStartsSeconds) / c * m, 0.0f, 1.0f);
    case DayPhase::SunSet: {
      // With a day from 0.28 to 0.78 and modifier 1 the morning reaches only 0.5, so at 0.9 the
      // result is min(0.5, 0.88) = 0.5. With modifier 4 it reaches 1 and has fallen to 0.52 by
      // then.
      const float reached = std::clamp((nightStartsSeconds - dayStartsSeconds) / c * m, 0.0f, 1.0f);
      return std::clamp(std::min(reached, 1.0f - (timeOfDay - nightStartsSeconds) / c * m), 0.0f, 1.0f);
    }
  }
  return 0.0f;
}

float GlowAt(float b, float s0, float s1) {
  const float h = (s1 - s0) * 0.5f;
  const float mid = s1 - h;
  // For a window from 0.8 to 0.9, h is 0.05, and both 0.825 and 0.875 give 0.5. An empty window
  // passes neither test, so h is never a zero divisor.
  if (s0 < b && b < mid) return (b - s0) / h;
  if (mid < b && b < s1) return 1.0f - (b - (s0 + h)) / h;
  return 0.0f;
}

ClockReading ReadClock(float timeOfDay, float dayLengthSeconds) {
  ClockReading r;
  r.oclock = timeOfDay / dayLengthSeconds * 24.0f;
  r.hours = std::floor(r.oclock);
  // Kept in this order in float: (x * 60 / 100 * 100) is not always x * 60.
  float m = r.oclock - r.hours;
  m = m * 60.0f;
  m = m / 100.0f;
  m = m * 100.0f;
  r.minutes = std::floor(m);
  const long h = std::lround(r.hours), mins = std::lround(r.minutes);
  r.text.clear();
  if (h < 10) r.text += '0';
  r.text += std::to_string(h);
  r.text += mins < 10 ? ":0" : ":";
  r.text += std::to_string(mins);
  return r;
}

}  // namespace tv
