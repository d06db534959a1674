// A sphere collider: `center` in local space, `radius` scaled by the largest axis of the transform's scale.
#pragma once

#include "platform/physics/Collider.h"

namespace tv {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vector3 center = Vector3::zero()) : center_(center), radius_(radius) {}

  Vector3 center() const { return center_; }
  void center(Vector3 c);
  float radius() const { return radius_; }
  void radius(float r);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  Vector3 ShapeOffset(Vector3 scale) const override { return Vector3::Scale(center_, scale); }
  Bounds LocalBounds() const override { return Bounds(center_, Vector3::one() * (2 * radius_)); }
  float Volume(Vector3 scale) const override;
  bool ContainsScaledPoint(Vector3 p, Vector3 scale) const override;

  Vector3 center_;      // m, local; default 0
  float radius_ = 0.5f; // m, >= 0; default 0.5
};

}  // namespace tv
