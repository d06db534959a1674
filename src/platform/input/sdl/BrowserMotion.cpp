#ifdef __EMSCRIPTEN__
#include "platform/input/sdl/BrowserMotion.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace tv {

namespace {

constexpr double kStandardGravity = 9.80665;  // m/s² in one g
bool listening = false;
std::optional<Vector3> latest;

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
  const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY;
  const double z = e->accelerationIncludingGravityZ;
  // The screen's turn from the device's upright position, in degrees counter-clockwise.
  const int angle = EM_ASM_INT({ return (screen.orientation ? screen.orientation.angle : (window.orientation || 0)) | 0; });
  double sx = x, sy = y;
  switch ((angle % 360 + 360) % 360) {
    case 90: sx = -y, sy = x; break;
    case 180: sx = -x, sy = -y; break;
    case 270: sx = y, sy = -x; break;
    default: break;
  }
  // The sensor reads the push that holds the device up; gravity is its opposite.
  latest = Vector3{static_cast<float>(-sx / kStandardGravity), static_cast<float>(-sy / kStandardGravity),
                   static_cast<float>(-z / kStandardGravity)};
  return EM_FALSE;
}

}  // namespace

std::optional<Vector3> BrowserMotion() {
  if (!listening) {
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, &OnMotion);
    listening = true;
  }
  return latest;
}

}  // namespace tv
#endif
