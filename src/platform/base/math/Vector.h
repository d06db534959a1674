// 2-, 3- and 4-component float vectors with the engine's conventions:
// y up, z forward, x right (left-handed), distances in metres.
#pragma once

#include <cmath>
#include <cstddef>

namespace tv {

// Plain value type that starts at zero; the binary operators return new values and the compound
// ones change the vector in place.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  // There is no bounds check: an index other than 0 reaches y.
  float& operator[](std::size_t i) { return i == 0 ? x : y; }
  float operator[](std::size_t i) const { return i == 0 ? x : y; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison without tolerance, so results of different calculations rarely match, and a
  // NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared, provided the other side is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // A length of 1e-5 or less counts as zero, which avoids dividing by a vanishing number.
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // Keeps the result between a and b: t = 1.5 acts like t = 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 converts silently wherever a Vector3 is expected and lands in the
  // plane z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  // Index 2 and anything above it reach z.
  float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    // Very short vectors become exactly zero, which AngleAxis and LookRotation test for to detect
    // a missing direction.
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and zero when they are parallel. Order matters: Cross(right, up)
  // is forward, while swapping the arguments gives back.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component; the result is a vector, unlike Dot.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // t outside 0..1 extrapolates: t = 2 lands as far beyond b as a lies before it.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning target itself lets repeated calls settle on it exactly instead of overshooting.
    // The second test keeps a vanishing m from becoming the divisor below.
    if (m <= maxDelta || m < 1e-9f) return target;
    // From (0, 0, 0) towards (3, 0, 4) with maxDelta 1, m is 5 and the result is (0.6, 0, 0.8).
    return current + d / m * maxDelta;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float s = onNormal.sqrMagnitude();
    // Dividing by the squared length means onNormal need not be unit: (2, 3, 0) onto (0, 2, 0)
    // gives 6 / 4 = 1.5 times the normal, so (0, 3, 0). A near-zero normal projects to zero.
    return s < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / s);
  }
  // With a near-zero normal Project returns zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    // Scaling by the ratio keeps the direction: (3, 4, 0) limited to 2 is multiplied by 0.4 and
    // becomes (1.2, 1.6, 0). The m > 0 test matters for a negative maxLength, where a zero vector
    // would otherwise divide by zero.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
  }
  // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
  // 3, 0). Together with Max it yields the corners of a bounding box.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // Unsigned angle between two directions, degrees 0..180.
  static float Angle(Vector3 from, Vector3 to);
  // Angle from `from` to `to` about `axis`, degrees -180..180 (positive turns clockwise seen from +axis).
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Homogeneous vector for the matrix code: w = 1 lets an affine matrix's translation act on a
// point, and w = 0 leaves the translation out, as a direction needs.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it; MultiplyPoint does that division itself.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  float& operator[](std::size_t i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](std::size_t i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const Vector4&) const = default;
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

}  // namespace tv
