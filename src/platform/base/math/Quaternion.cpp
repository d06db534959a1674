/*
 * Creates rotations from angles, axes and directions, blends between them and turns them back into
 * Euler angles. The formulas rely on unit length, so axes are normalised on the way in and blended
 * results on the way out. A zero axis or direction gives the identity instead of NaN. Because q
 * and -q are the same rotation, the blends and Angle take the sign of the dot product into
 * account.
 */
#include "platform/base/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/base/math/Mathf.h"

namespace tv {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const Quaternion qx = AngleAxis(xDeg, Vector3::right());
  const Quaternion qy = AngleAxis(yDeg, Vector3::up());
  const Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  // The rightmost factor acts first. eulerAngles undoes exactly this order, so the two must change
  // together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity();
  // Rotating a vector applies the quaternion twice, hence the half angle: 90 degrees stores sin 45
  // and cos 45, both 0.7071.
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {

Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
  // Columns of the rotation matrix are the three axes.
  const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
  const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
  const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times a component that is at least about 0.5 in size, so s stays
  // clear of 0. A half turn about y has diagonal -1, 1, -1: the m11 branch gets s = 4 and y = 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 zAxis = forward.normalized();
  if (zAxis.sqrMagnitude() == 0) return identity();
  Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
  if (xAxis.sqrMagnitude() == 0) {
    // forward is parallel to up: pick any perpendicular right.
    xAxis = Vector3::Cross(std::fabs(zAxis.y) < 0.9f ? Vector3::up() : Vector3::right(), zAxis).normalized();
  }
  // Already unit length, since both inputs are unit and perpendicular. up only steers: it is
  // replaced by this corrected axis.
  Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
  return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity();
  // Opposite directions have a vanishing cross product, so a perpendicular axis is picked instead;
  // up takes over when a lies along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle); normalising that pair gives
  // the half-angle sine and cosine without trigonometry.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) too small a divisor, and a straight blend is then
  // almost the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // acos magnifies rounding noise near 1, so almost equal rotations report exactly 0.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries needed for the y·x·z decomposition.
  const float xx = x * x, yy = y * y, zz = z * z;
  const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  const float m00 = 1 - 2 * (yy + zz);
  const float m02 = 2 * (xz + wy);
  const float m10 = 2 * (xy + wz);
  const float m11 = 1 - 2 * (xx + zz);
  const float m12 = 2 * (yz - wx);
  const float m20 = 2 * (xz - wy);
  const float m22 = 1 - 2 * (xx + yy);
  float ex, ey, ez;
  const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  ex = std::asin(sx);
  // Near a pitch of 90 or -90 degrees the four atan2 inputs all approach 0, leaving yaw and roll
  // undefined on their own.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = Mathf::Repeat(d, 360.0f);
    // A tiny negative angle can round up to 360 inside Repeat; it becomes 0 here.
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace tv
