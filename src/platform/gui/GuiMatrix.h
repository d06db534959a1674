// A 2D affine transform of immediate-mode coordinates (origin top-left, y down):
// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once

#include <cmath>

#include "platform/base/math/Mathf.h"
#include "platform/base/math/Vector.h"

namespace tv {

struct GuiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static GuiMatrix Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Positive degrees turn clockwise on screen (y points down).
  static GuiMatrix Rotation(float degrees) {
    const float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  static GuiMatrix Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: o applies first.
  GuiMatrix operator*(const GuiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
  }
  GuiMatrix Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  bool operator==(const GuiMatrix&) const = default;
};

}  // namespace tv
