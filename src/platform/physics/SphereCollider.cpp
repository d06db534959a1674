/*
 * Supplies the base collider with a sphere's shape, volume and point test, all using one radius
 * scaled by the largest axis, and reports real changes through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

namespace {
float MaxAxis(Vector3 s) { return std::max(s.x, std::max(s.y, s.z)); }
}  // namespace

void SphereCollider::center(Vector3 c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void SphereCollider::radius(float r) {
  if (!(r >= 0)) {
    Log::Warning("sphere collider: radius must not be negative; keeping the old radius", name());
    return;
  }
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
  // Radius 0.5 at scale (1, 3, 2) becomes 1.5. The floor keeps a zero radius from producing an
  // empty Bullet shape.
  return std::make_unique<btSphereShape>(std::max(radius_ * MaxAxis(scale), 1e-4f));
}

float SphereCollider::Volume(Vector3 scale) const {
  const float r = radius_ * MaxAxis(scale);
  return 4.18879f * r * r * r;
}

bool SphereCollider::ContainsScaledPoint(Vector3 p, Vector3 scale) const {
  const float r = radius_ * MaxAxis(scale);
  // Squared distances avoid a root; points exactly on the surface count as inside.
  return (p - Vector3::Scale(center_, scale)).sqrMagnitude() <= r * r;
}

}  // namespace tv
