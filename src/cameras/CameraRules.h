// The cameras' formulas as small free functions, so the components stay thin and the
// numbers can be checked directly: drag steps, the views' table, fields of view,
// roll, the cinematic zoom, the orbit's pitch and the garage viewport's edge.
#pragma once

#include <optional>

#include "platform/base/math/Vector.h"

namespace tv::cameras {

// Dots per inch to divide by: a device that reports none (0 or less) counts as 96,
// as the input layer does.
float UsableDpi(float reported);

// One frame of a touch drag: the share of the screen's extent (both in inches) that
// the finger moved, times `speed`, with the finger's direction. 0 when it did not move.
float DragStep(float deltaPx, float extentPx, float dpi, float speed);

// The player's views, as stored under "camera".
enum View : int { kDriverView = 0, kChaseView = 1, kCinematicView = 2 };
// The view after `view` in the cycle driver → chase → cinematic → driver; empty for a
// value outside it (which the cycle leaves alone).
std::optional<int> NextView(int view);

// What one view switches on, and the reach of its shadows.
struct ViewRow {
  float shadowDistance;   // m
  bool gameCarCamera;     // the driver's-view camera
  bool backCamera;        // the chase camera
  bool cinematicCamera;
  bool rearButton;        // the rear-view button shows
  bool interior;          // the driver's view is active (cabin parts inside show)
};
// Empty for a value that is no view.
std::optional<ViewRow> RowFor(int view);

// Chase camera's field of view at a speed (m/s): widening by `zoomRatio` degrees per
// m/s from `defaultFov`, never past `maximumFov`.
float ChaseFov(float speed, float zoomRatio, float defaultFov, float maximumFov);
// The roll the chase camera leans to, degrees: none with touch steering (controls 0),
// else against the device's sideways tilt, less in the drift mode (gameMode 2).
float ChaseRollTarget(int controlMode, int gameMode, float accelerationX);
// How fast the roll closes on its target: twice the gap, within 1..50.
float ChaseRollRate(float lastRoll, float target);

// Cinematic camera: the field of view it zooms to at a horizontal distance (m).
float CinematicZoomTarget(float horizontalDistance, int distanceMode);

// Driver's view: the field of view at the drivetrain's speed (km/h), 60..65.
float DriverFov(float speed);
// The device's roll from its acceleration: degrees clamped to ±limit, or radians
// when the limit is 0.
float DeviceRoll(Vector3 acceleration, float limit);

// Garage orbit: a pitch wrapped into ±360 and held within the limits.
float OrbitPitch(float pitch, float minimum, float maximum);
// The garage camera's left viewport edge for a screen's aspect ratio: wide (1.7 and
// up), medium (1.5), narrow (1.32); empty below, where the scene's viewport stays.
std::optional<float> ViewportLeft(float aspect, float wide, float medium, float narrow);
// The factor on an orbit's radius that makes a lens of this vertical field of view
// (degrees) on a view of this aspect show at least the given half-width tangent; never
// below 1, so a wide view keeps its radius.
float OrbitFraming(float fieldOfView, float aspect, float halfWidthTangent);

}  // namespace tv::cameras
