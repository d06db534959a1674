// The car lights' rules as plain functions: when the day switches the headlights,
// the indicators' blink clock and which lamps a status lights, the rear lights'
// levels, and the buttons' status toggles.
#pragma once

#include <vector>

#include "platform/base/math/Color.h"

namespace tv {

// Indicator status (the shared `PlayerLight.indicatorStatus`).
enum IndicatorStatus : int { kIndicatorsOff = 0, kHazard = 1, kRightIndicator = 2, kLeftIndicator = 3 };

// Time of day (s of a 900 s day) strictly inside the daylight hours 300..700, and
// strictly outside them. At exactly 300 or 700 neither holds.
inline bool HeadlightsDaytime(float timeOfDay) { return timeOfDay > 300 && timeOfDay < 700; }
inline bool HeadlightsNighttime(float timeOfDay) { return timeOfDay < 300 || timeOfDay > 700; }

// Channel-wise average of the colours, alpha included; black for none.
Color CombineColors(const std::vector<Color>& colors);

// The blink clock: the level flips between 1.25 and 0 every 0.42 s of game time.
struct BlinkClock {
  static constexpr float kHalfPeriod = 0.21f;  // s; the level flips 2 × this apart
  static constexpr float kLit = 1.25f;
  float indicatorLastTime = 0;  // s of game time, the clock's mark
  float indicatorValue = 0;     // 1.25 or 0
  bool indicatorBoolValue = false;
};
// Advances the clock to game time `now`; true when the level flipped.
bool StepBlink(BlinkClock& clock, double now);

// What a status lights at blink level b.
struct IndicatorLamps {
  float left = 0, right = 0;     // flare brightness of the left and the right flares
  bool leftLamp = false, rightLamp = false, warningLamp = false;  // lamp meshes shown
};
IndicatorLamps LampsFor(int indicatorStatus, bool runStarted, float b);

// A click of an indicator button standing for `mine`: that status, or off when it was on.
inline int ToggleIndicator(int current, int mine) { return current == mine ? kIndicatorsOff : mine; }

// The rear lights' two levels: the brake-only level (floor 0) and the tail-light level
// (floor `minValue`: half the maximum at night, 0 by day). They move 20 units per
// second towards the maximum while braking and back towards their floor after.
struct RearLevels {
  float independentIntensityValue = 0;
  float intensityValue = 0;
};
void StepRearLevels(RearLevels& levels, bool braking, float minValue, float maxIntensity, float step);

}  // namespace tv
