/*
 * Turns a finger's height into a pedal value, and that value into a tint.
 */
#include "car/controls/PedalRules.h"

#include "platform/base/math/Mathf.h"

namespace tv::pedal {

float SliderValue(float h, float p, float t) {
  if (!(h > 0)) return 0;
  // Height 200, pivot 300 and touch 350 give (200 − 50) / 200 = 0.75.
  return Mathf::Clamp01((h - (p - t + h * 0.5f)) / h);
}

Color FillTint(Color full, float v) { return full * v + Color(1, 1, 1, v) * (1 - v); }

}  // namespace tv::pedal
