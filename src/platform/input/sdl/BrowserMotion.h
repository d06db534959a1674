// Device tilt in a phone's browser: the motion sensor's reading of gravity, turned
// from the device's own axes into the screen's as the screen is turned.
#pragma once

#ifdef __EMSCRIPTEN__
#include <optional>

#include "platform/base/math/Vector.h"

namespace tv {

// Gravity in g along the screen's axes (x right, y up; (0, -1, 0) held upright), or
// nothing before the sensor's first reading (a desktop browser has none).
std::optional<Vector3> BrowserMotion();

}  // namespace tv
#endif
