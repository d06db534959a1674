// Column-major 4x4 matrix (m[col][row]) as OpenGL expects it.
#pragma once

#include <array>

#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Vector.h"

namespace tv {

struct Matrix4x4 {
  std::array<std::array<float, 4>, 4> m{};  // m[column][row]

  static Matrix4x4 identity();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Clip-space projection with depth -1..1; the camera looks down +z in view space.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearClip, float farClip);

  float& at(int row, int col) { return m[col][row]; }
  float at(int row, int col) const { return m[col][row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;      // with perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine part only
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  const float* data() const { return &m[0][0]; }
};

}  // namespace tv
