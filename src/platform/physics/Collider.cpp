/*
 * Ties a collider to its physics world and answers queries about its body and extent. Enabling
 * registers it with Physics, disabling or destroying removes it, and a shape change while
 * registered only marks it pending.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

Collider::Collider() = default;

Collider::~Collider() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::OnEnable() { Physics::Of(*this).AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::isTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  ++version_;
  if (!physics_) return;
  physics_->MarkPending(*this);
}

RigidBody* Collider::attachedRigidbody() const {
  // Once attached, a null owner_ is a real answer: the collider is static.
  if (physics_ && attached_) return owner_;
  // Not in the world yet (just added, or disabled): the body it would join.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (RigidBody* b = t->gameObject().GetComponent<RigidBody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const Bounds local = LocalBounds();
  const Matrix4x4& m = t.localToWorldMatrix();
  // Starting from the transformed centre keeps the world origin from being swept into the box.
  Bounds out(m.MultiplyPoint3x4(local.center), Vector3::zero());
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose min or max per axis: i = 5 gives max x, min y, max z. All eight corners
    // are needed because rotation can make any of them the outermost.
    const Vector3 corner(i & 1 ? local.max().x : local.min().x, i & 2 ? local.max().y : local.min().y,
                         i & 4 ? local.max().z : local.min().z);
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

bool Collider::ContainsPoint(Vector3 worldPoint) const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  // Only position and rotation are undone; the scale stays in the point and is applied to the
  // shape instead, which avoids dividing by a zero scale.
  const Vector3 p = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
  return ContainsScaledPoint(p, Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)));
}

}  // namespace tv
