// The game clock's arithmetic as free functions: advancing the time of day, the
// daylight ramp, the sunrise and sunset glows and the clock text. GameTime calls
// them each frame; tests call them directly with tables of cases.
#pragma once

#include <string>

namespace tv {

enum class DayPhase { Idle = 0, SunRise = 1, SunSet = 2 };

// Adds `delta` game seconds; past the day length one day is taken off, once only,
// so the time reads exactly the day length for a frame before it wraps.
float AdvanceTimeOfDay(float timeOfDay, float delta, float dayLengthSeconds);

// The phase of a time: SunRise before `nightStarts` (seconds), SunSet after, Idle at it.
DayPhase PhaseAt(float timeOfDay, float nightStartsSeconds);

// Daylight 0..1. Rises from `dayStarts` at `modifier` days per day, falls from
// `nightStarts` likewise; Idle gives 0. After `nightStarts` it falls from the level
// the morning ramp had reached by then, so a slow ramp (or a modifier of 0) never
// jumps to full daylight at nightfall.
float DaylightAt(DayPhase phase, float timeOfDay, float dayStartsSeconds, float nightStartsSeconds,
                 float dayLengthSeconds, float modifier);

// Glow 0..1 over a window of day fractions: up over the first half, down over the
// second; exactly 0 at the start, the midpoint and the end.
float GlowAt(float dayFraction, float windowStart, float windowEnd);

struct ClockReading {
  float oclock = 0;   // hours since midnight with fraction, 0..24
  float hours = 0;    // whole hours
  float minutes = 0;  // whole minutes
  std::string text;   // "07:05"
};
// The clock as shown: single-precision arithmetic in the order the display has
// always used, so boundary minutes round the way players have seen them.
ClockReading ReadClock(float timeOfDay, float dayLengthSeconds);

}  // namespace tv
