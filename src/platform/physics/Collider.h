// Base of every collider: a shape on a scene object. A collider belongs to the
// nearest enabled RigidBody on its object or above it (colliders on a body's child
// objects make one compound body); without one it is static and follows its
// transform. Its layer is its object's layer. A disabled collider leaves the world
// at once, so a cast made right after cannot see it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace tv {

class Physics;
class RigidBody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void isTrigger(bool on);

  // The body this collider moves with, or null when it is static.
  RigidBody* attachedRigidbody() const;
  // World axis-aligned box around the shape, from the transform as it is now.
  Bounds bounds() const;
  // Whether a world point lies inside the shape (used so casts ignore what they start in).
  bool ContainsPoint(Vector3 worldPoint) const;
  // Stable order of creation within a world; 0 until first enabled.
  uint64_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Called by shape setters: the body or static object is rebuilt before the next query or step.
  void ShapeChanged();

 private:
  friend class Physics;
  friend class RigidBody;
  // The shape in the collider's own frame, scaled by `scale` (absolute, per axis),
  // centred on its origin; `offset` is where that origin sits in the collider frame.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
  virtual Vector3 ShapeOffset(Vector3 scale) const = 0;
  // Unscaled local box of the shape, in the collider's frame.
  virtual Bounds LocalBounds() const = 0;
  // m³ of the scaled shape; weights the centre of mass and inertia of a body.
  virtual float Volume(Vector3 scale) const = 0;
  // `p` in the collider's frame with its scale applied (rotation and position removed).
  virtual bool ContainsScaledPoint(Vector3 p, Vector3 scale) const = 0;

  bool isTrigger_ = false;
  // Owned by Physics while registered.
  Physics* physics_ = nullptr;
  uint64_t id_ = 0;
  uint32_t version_ = 1;  // bumped by every shape change
  RigidBody* owner_ = nullptr;  // body whose compound holds this collider
  int childIndex_ = -1;         // index in that compound
  bool attached_ = false;       // in the world (as a child of owner_, or as a static object)
  bool pending_ = false;        // waiting in Physics' list of colliders to attach
  // The shape as last built, and the pose it was built at.
  std::unique_ptr<btCollisionShape> shape_;
  uint32_t builtVersion_ = 0;
  Vector3 builtScale_;
  Vector3 syncedPosition_;   // world (static) or relative to the body (compound child)
  Quaternion syncedRotation_;
  int syncedLayer_ = -1;
  std::unique_ptr<btCollisionObject> staticObject_;
};

}  // namespace tv
