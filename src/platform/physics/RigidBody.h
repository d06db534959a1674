// A rigid body: makes its object (and the colliders on it and its children) move
// under gravity, forces and contacts. Its transform is written after every physics
// step; a transform moved by game code (a teleport) moves the body before the next
// step. A kinematic body is moved only by its transform and pushes dynamic ones.
//
//   auto& body = car.AddComponent<RigidBody>();
//   body.mass(1200);
//   body.centerOfMass({0, -0.3f, 0.1f});
//   body.AddForceAtPosition(push, wheelContact);   // in FixedUpdate
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace tv {

class Physics;
class Collider;
class HingeJoint;

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void mass(float kg);  // kg, > 0; default 1. Changeable at run time.
  float drag() const { return drag_; }
  void drag(float perSecond);  // 1/s, >= 0; default 0. v *= 1 / (1 + drag × dt) each step.
  float angularDrag() const { return angularDrag_; }
  void angularDrag(float perSecond);  // 1/s, >= 0; default 0.05
  bool useGravity() const { return useGravity_; }
  void useGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void isKinematic(bool on);
  // With Interpolate the body is drawn between its last two steps' poses (see
  // drawnPosition); the simulation itself never reads it.
  Interpolation interpolation() const { return interpolation_; }
  void interpolation(Interpolation i) { interpolation_ = i; }
  // Where the body is drawn this frame: with Interpolate, its pose blended from the
  // step before the last to the last by the time since that step (so motion is
  // smooth at any frame rate, one step behind the simulation); otherwise, or when
  // game code has moved it since the step, its transform's pose. Cameras that follow
  // a body read these.
  Vector3 drawnPosition() const;
  Quaternion drawnRotation() const;
  uint32_t constraints() const { return constraints_; }
  void constraints(uint32_t freezeFlags);  // Constraints::Freeze...

  // World velocities.
  Vector3 velocity() const;  // m/s
  void velocity(Vector3 v);
  Vector3 angularVelocity() const;  // rad/s, world axes
  void angularVelocity(Vector3 w);
  // Velocity of the body at a world point (linear plus the part due to turning).
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // Centre of mass in the object's local space. Until set it follows the colliders'
  // volumes; ResetCenterOfMass returns to that.
  Vector3 centerOfMass() const;
  void centerOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // kg·m², principal moments about the centre of mass (from the colliders).
  Vector3 inertiaTensor() const;

  // Pose of the body (its object's transform pose). Setting them teleports.
  Vector3 position() const;
  Quaternion rotation() const;
  void position(Vector3 p);
  void rotation(Quaternion q);
  // Moves a kinematic body to the pose over the next step (it pushes what it meets).
  void MovePosition(Vector3 p);

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;

  uint64_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  friend class HingeJoint;
  void Rebuild();  // wakes the Physics rebuild of this body's compound and mass
  void MaskVelocities();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Interpolation interpolation_ = Interpolation::None;
  uint32_t constraints_ = Constraints::None;
  Vector3 centerOfMass_;         // local, used when comExplicit_
  bool comExplicit_ = false;

  // Owned by Physics while registered.
  Physics* physics_ = nullptr;
  uint64_t id_ = 0;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> empty_;  // stands in when the body has no collider
  std::vector<Collider*> colliders_;         // in compound child order (by id)
  Vector3 com_;                              // local centre of mass in use (scaled units)
  Vector3 bulletCom_;                        // the one the Bullet body's pose is built around
  Vector3 inertia_ = Vector3::one();
  uint32_t layerUnion_ = 0;                  // layers of its colliders (broadphase test)
  bool hasTrigger_ = false;
  bool dirty_ = true;      // compound, mass or mode must be rebuilt
  bool inWorld_ = false;
  Vector3 syncedPosition_;      // transform pose last read or written by Physics
  Quaternion syncedRotation_;
  Vector3 previousPosition_;    // synced pose before the last step (drawn interpolation)
  Quaternion previousRotation_;
  Vector3 preStepVelocity_;
};

}  // namespace tv
