/*
 * Keeps each object's local pose as the source of truth and derives the world pose from it on
 * demand. Setters store local values and mark the whole subtree dirty; world getters then rebuild
 * the cached matrix and rotation through the parent chain. World setters first convert into the
 * parent's space, so they end in the same local fields. SetParent changes the parent pointer and
 * both child lists together, then has the owning object refresh its active state.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace tv {

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's descendants are dirty already
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

// Asking the parent for its matrix refreshes the ancestors first, so a transform is not marked
// clean while one above it is still dirty. MarkDirty's early return relies on that.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = (parent_->rotation() * localRotation_).normalized();
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::localPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::localRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::localScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::RestoreLocalPose(Vector3 p, Quaternion q) {
  localPosition_ = p;
  localRotation_ = q;
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotations, so the skew from a rotated child under an
// unevenly scaled parent is not captured. A scale of (2,1,1) under (3,1,1) gives (6,1,1).
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // A root with unit scale needs only the inverse rotation and offset, which spares a matrix
  // inversion.
  if (!parent_ && localScale_ == Vector3::one())
    return Quaternion::Inverse(localRotation_) * (p - localPosition_);
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::position(Vector3 p) {
  localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::rotation(Quaternion q) {
  // World rotation is parent times local, so the local one is the parent's inverse times q, in
  // that order.
  localRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  MarkDirty();
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
  position(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, bool relativeToSelf) {
  const Quaternion q = Quaternion::Euler(e);
  if (relativeToSelf)
    localRotation(localRotation_ * q);
  else
    rotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  const Vector3 d = worldPoint - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (d.sqrMagnitude() < 1e-12f) return;
  rotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: the new parent must not sit below this transform.
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;
  // Read before parent_ changes, since these values are computed through the old parent.
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  dirty_ = false;  // force the walk in MarkDirty
  MarkDirty();
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).normalized();
      const Vector3 ps = parent_->lossyScale();
      // Divides per axis: world scale 6 under a parent scale of 3 becomes local 2. A zero parent
      // axis yields 0 instead of dividing by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    dirty_ = false;
    MarkDirty();
  }
  // Under an inactive parent the object is off; under an active one it may wake.
  owner_.RefreshActiveInHierarchy();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Removal keeps the other siblings in order, so those after this one move down an index.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace tv
