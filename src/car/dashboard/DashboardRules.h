// The instruments' arithmetic as plain functions: needle angles, the gear label and
// its colour, the screen gauges' rectangles and the coin counter's text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/math/Color.h"
#include "platform/base/math/Geometry.h"
#include "platform/base/math/Vector.h"

namespace tv::dashboard {

enum class Docking { Left = 0, Right = 1 };

inline constexpr float kMinSpeedoFactor = 0.5f;  // degrees per speed unit, the floor of speedoMeterFactor
inline constexpr float kRedLineMargin = 150;     // rpm below shiftUpRPM from which the gear turns red

// "R" below neutral, "H" at neutral, else the forward gear's number (gear − neutral).
std::string GearLabel(int gear, int neutral);
// Red once rpm exceeds shiftUpRPM − 150, black otherwise; alpha 1 either way.
Color GearColor(float rpm, float shiftUpRPM);

// Tachometer needle: base + rpm × factor / 10 (factor in tenths of a degree per rpm,
// never below 0).
float TachoNeedleAngle(float baseAngle, float rpm, float rpmFactor);
// Speedometer needle: speed × factor + base (factor never below kMinSpeedoFactor).
float SpeedoNeedleAngle(float baseAngle, float speed, float speedoFactor);
// The needle's smoothing step: the shorter way round from `last` towards `target`.
float SmoothNeedle(float last, float target, float fraction);

// A whole number shown on the panel: rounded halves to even, no decimals.
std::string WholeNumberText(float value);

// Screen rectangle of a dial texture (x0 = 0, or screen width − texture width when
// docked right; y measured down from the top, `position.y` up from the bottom).
Rect DialRect(Vector2 textureSize, Vector2 position, Docking docking, float dimension, Vector2 screen);
// The needle's rectangle centred on its dial; a zero `needleSize` takes the texture's.
Rect NeedleRect(const Rect& dial, Vector2 needleSize, Vector2 needleTextureSize, float dimension);

// The coin counter's digits: at least seven, zero-padded, one space between every two
// characters (1234 → "0 0 0 1 2 3 4").
std::string FormatOdometer(int64_t n);

}  // namespace tv::dashboard
