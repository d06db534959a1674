/*
 * Keeps a box's local centre and size, and derives shape, volume and point test from them; a
 * setter asks for a rebuild only when the value changes.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

void BoxCollider::center(Vector3 c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void BoxCollider::size(Vector3 s) {
  // Written as a negated test so that NaN, which fails every >=, is rejected too.
  if (!(s.x >= 0 && s.y >= 0 && s.z >= 0)) {
    Log::Warning("box collider: size must not be negative; keeping the old size", name());
    return;
  }
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
  return detail::MakeBox(Vector3::Scale(size_, scale) * 0.5f);
}

float BoxCollider::Volume(Vector3 scale) const {
  const Vector3 s = Vector3::Scale(size_, scale);
  return s.x * s.y * s.z;
}

bool BoxCollider::ContainsScaledPoint(Vector3 p, Vector3 scale) const {
  const Vector3 d = p - Vector3::Scale(center_, scale);
  const Vector3 h = Vector3::Scale(size_, scale) * 0.5f;
  // A point on a face counts as inside.
  return std::fabs(d.x) <= h.x && std::fabs(d.y) <= h.y && std::fabs(d.z) <= h.z;
}

}  // namespace tv
