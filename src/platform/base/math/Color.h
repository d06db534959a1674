// Linear RGBA colour, channels 0..1 (values above 1 allowed for emission).
#pragma once

#include <cstdint>

#include "platform/base/math/Mathf.h"

namespace tv {

// A plain value: the operators return new colours and work on alpha too, so white * 0.5f is also
// half transparent. Results are not clamped, so sums can pass 1 and differences can fall below 0.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // From 8-bit channels, the way colours are often written down (255, 0, 0).
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Divides by 255 and applies no gamma curve: 128 becomes about 0.502.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Compares the floats exactly, so colours reached by different arithmetic may differ.
  constexpr bool operator==(const Color&) const = default;

  // Clamps t, so 1.5 gives y itself; black to white at 0.25 gives 0.25 in r, g and b.
  static constexpr Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // The weights add up to 1, so white gives 1 and pure red 0.299; alpha is ignored.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

}  // namespace tv
