// Position, rotation and scale of a scene object, relative to its parent.
// World values are cached and recomputed only after something above changed.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace tv {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }

  // Local pose, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void localPosition(Vector3 p);
  void localRotation(Quaternion q);
  void localScale(Vector3 s);
  void localEulerAngles(Vector3 e) { localRotation(Quaternion::Euler(e)); }

  // World pose.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void position(Vector3 p);
  void rotation(Quaternion q);
  void eulerAngles(Vector3 e) { rotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);
  // Puts back a local pose read from localPosition() and localRotation() bit for bit
  // (no renormalising), so code that compares poses sees no change.
  void RestoreLocalPose(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void forward(Vector3 f) { rotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta, bool relativeToSelf = true);
  void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

  // Hierarchy. With worldPositionStays the world pose is kept; otherwise the local
  // pose is kept and the world pose follows the new parent.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // A descendant by name, or a path of names "Body/Wheels/FL"; nullptr when absent.
  Transform* Find(std::string_view path) const;

 private:
  void MarkDirty();
  void UpdateWorld() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();

  mutable bool dirty_ = true;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
};

}  // namespace tv
