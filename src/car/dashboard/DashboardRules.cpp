/*
 * Each function works from its arguments alone and keeps no state, so the dashboard and the coin
 * display can call them in any order.
 */
#include "car/dashboard/DashboardRules.h"

#include <cstdio>

#include "platform/base/math/Mathf.h"

namespace tv::dashboard {

std::string GearLabel(int gear, int neutral) {
  if (gear < neutral) return "R";
  if (gear == neutral) return "H";
  // With neutral at 1, gear 0 gives "R", gear 1 gives "H" and gear 3 gives "2".
  return std::to_string(gear - neutral);
}

Color GearColor(float rpm, float shiftUpRPM) {
  // The comparison is strict: with shiftUpRPM at 6000 the label is still black at 5850 and red
  // just above it.
  return rpm > shiftUpRPM - kRedLineMargin ? Color(1, 0, 0, 1) : Color(0, 0, 0, 1);
}

float TachoNeedleAngle(float baseAngle, float rpm, float rpmFactor) {
  if (rpmFactor < 0) rpmFactor = 0;
  return baseAngle + rpm * rpmFactor / 10.0f;
}

float SpeedoNeedleAngle(float baseAngle, float speed, float speedoFactor) {
  if (speedoFactor < kMinSpeedoFactor) speedoFactor = kMinSpeedoFactor;
  return speed * speedoFactor + baseAngle;
}

float SmoothNeedle(float last, float target, float fraction) { return Mathf::LerpAngle(last, target, fraction); }

std::string WholeNumberText(float value) { return std::to_string(Mathf::RoundToInt(value)); }

Rect DialRect(Vector2 textureSize, Vector2 position, Docking docking, float dimension, Vector2 screen) {
  const float x0 = docking == Docking::Right ? screen.x - textureSize.x : 0.0f;
  // The corner comes from the unscaled texture size, so dimension stretches the dial right and
  // down from it. A 256 px high dial with position.y 10 on a 1080 px screen starts at y = 1080 -
  // 256 - 10 + 4 = 818.
  return {x0 + position.x, screen.y - textureSize.y - position.y + 4, dimension * textureSize.x,
          dimension * textureSize.y};
}

Rect NeedleRect(const Rect& dial, Vector2 needleSize, Vector2 needleTextureSize, float dimension) {
  // A tiny threshold stands in for an exact comparison of floats with zero.
  if (needleSize.sqrMagnitude() < 1e-10f) needleSize = needleTextureSize;
  return {dial.x + dial.width / 2 - needleSize.x * dimension / 2, dial.y + dial.height / 2 - needleSize.y * dimension / 2,
          dimension * needleSize.x, dimension * needleSize.y};
}

std::string FormatOdometer(int64_t n) {
  // The sign stands before seven digits, as a custom "0000000" format writes it.
  char digits[32];
  // Adding 1 before negating keeps the smallest int64_t from overflowing. For -5: -(-5 + 1) is 4,
  // plus 1 is 5, printed as "-0000005".
  if (n < 0)
    std::snprintf(digits, sizeof digits, "-%07llu", static_cast<unsigned long long>(-(n + 1)) + 1);
  else
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(n));
  std::string out;
  for (const char* p = digits; *p; ++p) {
    if (!out.empty()) out += ' ';
    out += *p;
  }
  return out;
}

}  // namespace tv::dashboard
