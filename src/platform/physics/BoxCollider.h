// A box collider: `center` and `size` in the object's local space (scaled by its transform).
#pragma once

#include "platform/physics/Collider.h"

namespace tv {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector3 size, Vector3 center = Vector3::zero()) : center_(center), size_(size) {}

  Vector3 center() const { return center_; }
  void center(Vector3 c);
  Vector3 size() const { return size_; }
  void size(Vector3 s);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  Vector3 ShapeOffset(Vector3 scale) const override { return Vector3::Scale(center_, scale); }
  Bounds LocalBounds() const override { return Bounds(center_, size_); }
  float Volume(Vector3 scale) const override;
  bool ContainsScaledPoint(Vector3 p, Vector3 scale) const override;

  Vector3 center_;                 // m, local; default 0
  Vector3 size_ = Vector3::one();  // m, local, each axis >= 0; default 1
};

}  // namespace tv
