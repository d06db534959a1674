// The screen tint of a hold-to-use button: it fades up to the full colour while the
// button is held and away again after release, in game time.
#pragma once

#include "platform/base/math/Color.h"

namespace tv {

struct TintState {
  bool pointerDown = false;     // held
  bool pointerUp = false;       // released and still fading away
  float currentTimeFade = 0;    // s of game time into the current fade
};

struct TintFrame {
  bool draw = false;  // nothing is drawn when false
  Color tint;         // the colour the screen image is drawn in
};

// One draw of the tint: advances `s` by `dt` (game seconds) and says what to draw.
// `timeFadeOut` is the fade up while held, `timeFadeIn` the fade away after release
// (the scene's names); a duration of 0 or less jumps straight to its end.
TintFrame StepTint(TintState& s, float dt, float timeFadeIn, float timeFadeOut, Color full);

}  // namespace tv
