// The values a spline passes through and the samples it gives back.
#pragma once

#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Vector.h"

namespace tv {

// One control point: the spline passes through `position`; `normal` is the up of
// the frame there (the road's up); `size` scales whatever is extruded along it.
struct SplinePoint {
  Vector3 position;
  Vector3 normal = Vector3::up();
  float size = 1;
};

// Whether points handed to a spline computer are world positions or relative to
// its object's transform.
enum class SplineSpace { World, Local };

// The spline at one place: position and a right-handed frame (forward along the
// spline, up from the points' normals, right = up × forward seen from above).
struct SplineSample {
  Vector3 position;
  Vector3 forward = Vector3::forward();
  Vector3 up = Vector3::up();
  Vector3 right = Vector3::right();
  float size = 1;
  double percent = 0;  // 0..1 of the arc length

  Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

}  // namespace tv
