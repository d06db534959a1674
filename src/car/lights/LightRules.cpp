/*
 * Computes light levels and lamp states from its arguments alone. The caller owns the BlinkClock
 * and RearLevels, which the step functions update in place, so each lamp set needs its own copy
 * carried from step to step.
 */
#include "car/lights/LightRules.h"

#include <algorithm>

namespace tv {

Color CombineColors(const std::vector<Color>& colors) {
  Color sum{0, 0, 0, 0};
  for (const Color& c : colors) {
    sum.r += c.r;
    sum.g += c.g;
    sum.b += c.b;
    sum.a += c.a;
  }
  // Returns before the division by a count of zero.
  if (colors.empty()) return sum;
  const float n = static_cast<float>(colors.size());
  return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

bool StepBlink(BlinkClock& c, double now) {
  if (!(now > c.indicatorLastTime + BlinkClock::kHalfPeriod)) return false;
  c.indicatorValue = c.indicatorValue == BlinkClock::kLit ? 0.0f : BlinkClock::kLit;
  c.indicatorBoolValue = c.indicatorValue == BlinkClock::kLit;
  // The mark is set half a period ahead and the test adds the other half: a flip at 10 s stores
  // 10.21, so the next comes after 10.42.
  c.indicatorLastTime = static_cast<float>(now) + BlinkClock::kHalfPeriod;
  return true;
}

IndicatorLamps LampsFor(int status, bool runStarted, float b) {
  IndicatorLamps l;
  if (!runStarted) return l;
  const bool lit = b > 0;
  switch (status) {
    case kHazard:
      l.left = l.right = b;
      l.leftLamp = l.rightLamp = l.warningLamp = lit;
      break;
    case kRightIndicator:
      l.right = b;
      l.rightLamp = lit;
      break;
    case kLeftIndicator:
      l.left = b;
      l.leftLamp = lit;
      break;
    default:
      break;
  }
  return l;
}

void StepRearLevels(RearLevels& l, bool braking, float minValue, float maxIntensity, float step) {
  // A step of 0.02 s moves a level by 0.4, so braking at night takes 1 to 2 in three steps, the
  // last one clamped.
  const float move = step / 0.05f;
  if (braking) {
    if (l.independentIntensityValue < maxIntensity) l.independentIntensityValue += move;
    if (l.intensityValue < maxIntensity) l.intensityValue += move;
  } else {
    if (l.independentIntensityValue > 0) l.independentIntensityValue -= move;
    if (l.intensityValue >= minValue) l.intensityValue -= move;
  }
  l.independentIntensityValue = std::clamp(l.independentIntensityValue, 0.0f, maxIntensity);
  // std::clamp needs its lower bound not to exceed the upper, hence the min for a floor above the
  // maximum.
  l.intensityValue = std::clamp(l.intensityValue, std::min(minValue, maxIntensity), maxIntensity);
}

}  // namespace tv
