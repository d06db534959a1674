// The pedal sliders' arithmetic as plain functions.
#pragma once

#include "platform/base/math/Color.h"

namespace tv::pedal {

// The slider value for a finger at screen height `touchY` on a pedal whose pivot is
// at `pivotY` and whose rect is `height` px tall: clamp((h − (p − t + h/2)) / h, 0, 1).
// With the pivot at the centre this is the finger's height above the bottom edge as
// a fraction of the height. A pedal without height gives 0.
float SliderValue(float height, float pivotY, float touchY);

// The fill's tint at value v: full × v + (1, 1, 1, v) × (1 − v). Green for the
// throttle gives (1 − v, 1, 1 − v, 2v − v²); an idle pedal is fully transparent.
Color FillTint(Color full, float v);

}  // namespace tv::pedal
