// A hinge between this object's rigid body and a connected body (or the world when
// none): the two turn about `axis` through `anchor`. Limits, a spring, and a break
// force and torque: a joint strained past either breaks, reports it through
// `broken()` and `onBreak`, and destroys itself.
//
//   auto& hinge = door.AddComponent<HingeJoint>();
//   hinge.connectedBody(carBody);
//   hinge.anchor({-0.8f, 0, 0.9f});  hinge.axis({0, 1, 0});
//   hinge.limits({-70, 0});  hinge.useLimits(true);
//   hinge.breakForce(35);  hinge.breakTorque(35);
#pragma once

#include <functional>
#include <memory>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

class btHingeConstraint;

namespace tv {

class Physics;

struct JointLimits {
  float min = 0;         // degrees, >= -180; default 0
  float max = 0;         // degrees, <= 180, >= min; default 0
  float bounciness = 0;  // 0..1; default 0 (stored; the solver stops at the limit)
};

struct JointSpring {
  float spring = 0;          // N·m per radian from the target; >= 0; default 0
  float damper = 0;          // N·m per rad/s; >= 0; default 0
  float targetPosition = 0;  // degrees; default 0
};

class HingeJoint : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  Vector3 anchor() const { return anchor_; }
  void anchor(Vector3 local);  // m, this object's local space; default 0
  Vector3 axis() const { return axis_; }
  void axis(Vector3 local);  // this object's local space, normalised here; default (1, 0, 0)
  RigidBody* connectedBody() const { return connectedBody_.get(); }
  void connectedBody(RigidBody* body);  // null: hinged to the world
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void autoConfigureConnectedAnchor(bool on);  // default true: the connected anchor is where the anchor is now
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void connectedAnchor(Vector3 local);  // m, connected body's local space (world when none)
  bool enableCollision() const { return enableCollision_; }
  void enableCollision(bool on);  // default false: the two bodies pass through each other

  bool useLimits() const { return useLimits_; }
  void useLimits(bool on);
  JointLimits limits() const { return limits_; }
  void limits(JointLimits l);
  bool useSpring() const { return useSpring_; }
  void useSpring(bool on) { useSpring_ = on; }
  JointSpring spring() const { return spring_; }
  void spring(JointSpring s) { spring_ = s; }

  float breakForce() const { return breakForce_; }
  void breakForce(float n);  // N, > 0; default infinite
  float breakTorque() const { return breakTorque_; }
  void breakTorque(float nm);  // N·m, > 0; default infinite

  // Current angle about the axis from where the joint was made, degrees, and its rate (degrees/s).
  float angle() const;
  float velocity() const;
  bool broken() const { return broken_; }
  // Called once when the joint breaks, before it is destroyed.
  std::function<void(HingeJoint&)> onBreak;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  void Changed();
  void DropConstraint();

  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  Ref<RigidBody> connectedBody_;
  bool autoConnectedAnchor_ = true;
  Vector3 connectedAnchor_;
  bool connectedAnchorSet_ = false;  // auto mode has fixed it once
  bool enableCollision_ = false;
  bool useLimits_ = false;
  JointLimits limits_;
  bool useSpring_ = false;
  JointSpring spring_;
  float breakForce_ = kInfinity;
  float breakTorque_ = kInfinity;

  Physics* physics_ = nullptr;
  uint64_t id_ = 0;
  std::unique_ptr<btHingeConstraint> constraint_;
  RigidBody* builtA_ = nullptr;  // bodies the constraint was made with
  RigidBody* builtB_ = nullptr;
  Quaternion relRotation_;  // connected frame from this one when made
  bool relRotationSet_ = false;
  bool dirty_ = true;
  bool broken_ = false;
};

}  // namespace tv
