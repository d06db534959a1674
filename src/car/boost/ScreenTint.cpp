/*
 * Advances a press-and-release colour fade by one step. A single clock in TintState serves both
 * directions, and a held pointer takes precedence over a pending release.
 */
#include "car/boost/ScreenTint.h"

#include <algorithm>

namespace tv {

namespace {

float Share(float t, float duration) { return duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }

Color Blend(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

TintFrame StepTint(TintState& s, float dt, float timeFadeIn, float timeFadeOut, Color full) {
  const Color clear = Color::clear();
  if (s.pointerDown) {
    s.currentTimeFade += dt;
    return {true, Blend(clear, full, Share(s.currentTimeFade, timeFadeOut))};
  }
  if (s.pointerUp) {
    // Tested before dt is added, so the call that reaches timeFadeIn still draws, fully clear, and
    // the next one ends the fade.
    if (s.currentTimeFade >= timeFadeIn) {
      s.pointerUp = false;
      s.currentTimeFade = 0;
      return {};
    }
    s.currentTimeFade += dt;
    return {true, Blend(full, clear, Share(s.currentTimeFade, timeFadeIn))};
  }
  return {};
}

}  // namespace tv
