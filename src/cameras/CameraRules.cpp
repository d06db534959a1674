/*
 * Computes camera values purely from the arguments, keeping no state between calls. The view cycle
 * and view table accept the same three codes and return empty for others, which callers take as
 * leave things alone.
 */
#include "cameras/CameraRules.h"

#include <cmath>

#include "platform/base/math/Mathf.h"

namespace tv::cameras {

float UsableDpi(float reported) { return reported > 0 ? reported : 96.0f; }

float DragStep(float deltaPx, float extentPx, float dpi, float speed) {
  if (deltaPx == 0) return 0;
  const float d = UsableDpi(dpi);
  // Density cancels out of the ratio: 192 px across 1920 at speed 2.5 gives 0.25.
  const float t = Mathf::InverseLerp(0, extentPx / d, std::fabs(deltaPx) / d);
  return deltaPx > 0 ? t * speed : -t * speed;
}

std::optional<int> NextView(int view) {
  switch (view) {
    case kDriverView: return kChaseView;
    case kChaseView: return kCinematicView;
    case kCinematicView: return kDriverView;
    default: return std::nullopt;
  }
}

std::optional<ViewRow> RowFor(int view) {
  switch (view) {
    // Values follow ViewRow's field order, so reordering its bools would silently switch the wrong
    // objects.
    case kDriverView: return ViewRow{40, true, false, false, true, true};
    case kChaseView: return ViewRow{60, false, true, false, true, false};
    case kCinematicView: return ViewRow{70, false, false, true, false, false};
    default: return std::nullopt;
  }
}

float ChaseFov(float speed, float zoomRatio, float defaultFov, float maximumFov) {
  // With 60, 0.5 and a maximum of 75, 20 m/s gives 70 and 40 m/s is held at 75.
  return Mathf::Clamp(defaultFov + speed * zoomRatio, defaultFov, maximumFov);
}

float ChaseRollTarget(int controlMode, int gameMode, float accelerationX) {
  if (controlMode == 0) return 0;
  return -accelerationX * (gameMode == 2 ? 15.0f : 35.0f);
}

float ChaseRollRate(float lastRoll, float target) {
  // DeltaAngle takes the short way round: from 350 to 10 is 20 degrees, so the rate is 40.
  return Mathf::Clamp(std::fabs(Mathf::DeltaAngle(lastRoll, target)) * 2, 1.0f, 50.0f);
}

float CinematicZoomTarget(float horizontalDistance, int distanceMode) {
  // At 20 m, mode 1 gives 34 degrees and the other mode 44.
  return Mathf::Clamp(74 - horizontalDistance * (distanceMode == 1 ? 2.0f : 1.5f), 20.0f, 74.0f);
}

float DriverFov(float speed) { return Mathf::Clamp(60 + speed / 50, 60.0f, 65.0f); }

float DeviceRoll(Vector3 acceleration, float limit) {
  const float a = std::atan2(acceleration.x, -acceleration.y);
  // A zero limit returns here, before the conversion to degrees.
  if (limit == 0) return a;
  return Mathf::Clamp(a * Mathf::Rad2Deg, -std::fabs(limit), std::fabs(limit));
}

float OrbitPitch(float pitch, float minimum, float maximum) {
  // Removes one turn at most: 370 becomes 10 before the limits apply.
  if (pitch < -360) pitch += 360;
  if (pitch > 360) pitch -= 360;
  return Mathf::Clamp(pitch, minimum, maximum);
}

std::optional<float> ViewportLeft(float aspect, float wide, float medium, float narrow) {
  // Widest first, so an aspect of 1.6 falls through to medium.
  if (aspect >= 1.7f) return wide;
  if (aspect >= 1.5f) return medium;
  if (aspect >= 1.32f) return narrow;
  return std::nullopt;
}

float OrbitFraming(float fieldOfView, float aspect, float halfWidthTangent) {
  const float shown = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * aspect;
  // Avoids dividing by zero or a negative width; 1 leaves the radius unchanged.
  if (shown <= 0) return 1;
  return std::fmax(1.0f, halfWidthTangent / shown);
}

}  // namespace tv::cameras
