/*
 * Measures angles between directions from their dot product, and takes the sign from the side of
 * the axis on which the cross product falls.
 */
#include "platform/base/math/Vector.h"

#include <algorithm>

#include "platform/base/math/Mathf.h"

namespace tv {

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the quotient slightly past 1, where acos gives NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  float s = Dot(axis, Cross(from, to));
  return s < 0 ? -a : a;
}

}  // namespace tv
