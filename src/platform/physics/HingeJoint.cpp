/*
 * Keeps a hinge's settings and turns them into a Bullet constraint between two bodies, or between
 * one body and the world. Most setters store a value and mark the joint dirty; SyncJoints, the
 * last step of a flush, then makes the constraint or refreshes its frames and limits.
 * DropConstraint frees the constraint but keeps the captured anchor and relative rotation, so a
 * rebuilt hinge still measures its angle from the same zero.
 */
#include "platform/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

using detail::FromBt;
using detail::ToBt;

HingeJoint::HingeJoint() = default;

// Defined here, where btHingeConstraint is a complete type for the unique_ptr. physics_ is already
// null if OnDisable ran first.
HingeJoint::~HingeJoint() {
  if (physics_) physics_->RemoveJoint(*this);
}

void HingeJoint::OnEnable() { Physics::Of(*this).AddJoint(*this); }

void HingeJoint::OnDisable() {
  if (physics_) physics_->RemoveJoint(*this);
}

void HingeJoint::Changed() { dirty_ = true; }

void HingeJoint::anchor(Vector3 a) {
  if (a == anchor_) return;
  anchor_ = a;
  Changed();
}

void HingeJoint::axis(Vector3 a) {
  if (a.sqrMagnitude() < 1e-12f) {
    Log::Warning("hinge joint: the axis must not be zero; keeping the old one", name());
    return;
  }
  axis_ = a.normalized();
  // The relative rotation is captured anew at the next sync, so the angle then counts from the
  // pose the bodies have at that moment.
  relRotationSet_ = false;
  Changed();
}

void HingeJoint::connectedBody(RigidBody* b) {
  if (connectedBody_.get() == b) return;
  connectedBody_ = b;
  // An automatic anchor was in the old body's space, so it is worked out again; a manual one is
  // kept and read in the new body's space.
  connectedAnchorSet_ = false;
  relRotationSet_ = false;
  Changed();
}

void HingeJoint::autoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  connectedAnchorSet_ = false;
  Changed();
}

void HingeJoint::connectedAnchor(Vector3 a) {
  connectedAnchor_ = a;
  autoConnectedAnchor_ = false;
  Changed();
}

void HingeJoint::enableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  // Bullet takes the collision flag only when a constraint is added, so the hinge is remade rather
  // than refreshed.
  DropConstraint();
}

void HingeJoint::useLimits(bool on) {
  useLimits_ = on;
  Changed();
}

void HingeJoint::limits(JointLimits l) {
  // Written as a negation so that NaN limits are refused too.
  if (!(l.min <= l.max)) {
    Log::Warning("hinge joint: limit min must not exceed max; keeping the old limits", name());
    return;
  }
  limits_ = l;
  Changed();
}

void HingeJoint::breakForce(float n) {
  if (!(n > 0)) {
    Log::Warning("hinge joint: break force must be above 0", name());
    return;
  }
  // No Changed() needed: BeforeStep reads the break values on each step.
  breakForce_ = n;
}

void HingeJoint::breakTorque(float nm) {
  if (!(nm > 0)) {
    Log::Warning("hinge joint: break torque must be above 0", name());
    return;
  }
  breakTorque_ = nm;
}

float HingeJoint::angle() const {
  return constraint_ ? constraint_->getHingeAngle() * SIMD_DEGS_PER_RAD : 0.0f;
}

float HingeJoint::velocity() const {
  if (!constraint_) return 0;
  const btRigidBody& a = constraint_->getRigidBodyA();
  const btRigidBody& b = constraint_->getRigidBodyB();
  // Column 2 is the frame's z axis, which is the hinge axis, turned here into world space. A
  // spinning about it at 1 rad/s with B still gives about 57.3 degrees/s.
  const btVector3 axis = a.getWorldTransform().getBasis() * constraint_->getAFrame().getBasis().getColumn(2);
  return (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis) * SIMD_DEGS_PER_RAD;
}

void HingeJoint::DropConstraint() {
  if (constraint_ && physics_) physics_->world_->dynamics->removeConstraint(constraint_.get());
  constraint_.reset();
  builtA_ = builtB_ = nullptr;
  dirty_ = true;
}

// ---------------------------------------------------------------- the world's side

void Physics::AddJoint(HingeJoint& j) {
  j.physics_ = this;
  j.id_ = nextId_++;
  j.dirty_ = true;
  joints_.push_back(&j);
}

void Physics::RemoveJoint(HingeJoint& j) {
  // Must come before physics_ is cleared, since DropConstraint reaches the world through it.
  j.DropConstraint();
  joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
  j.physics_ = nullptr;
}

// A constraint refers to both Bullet bodies, so RemoveBody and RebuildBody call this before they
// take the body out of the world.
void Physics::DropJointsOf(const RigidBody& b) {
  for (HingeJoint* j : joints_)
    if (j->builtA_ == &b || j->builtB_ == &b) j->DropConstraint();
}

// Makes or refreshes the Bullet hinge of every joint whose bodies are in the world.
void Physics::SyncJoints() {
  for (HingeJoint* j : joints_) {
    RigidBody* a = j->GetComponent<RigidBody>();
    RigidBody* b = j->connectedBody_.get();
    if (b && b->physics_ != this) b = nullptr;
    // One side must be able to move: a kinematic A hinged to the world or to another kinematic
    // body gets no constraint.
    if (!a || a->physics_ != this || !a->inWorld_ || (a->isKinematic_ && (!b || b->isKinematic_))) {
      if (j->constraint_) j->DropConstraint();
      continue;
    }
    if (b == a) b = nullptr;
    if (j->constraint_ && (j->builtA_ != a || j->builtB_ != b)) j->DropConstraint();
    if (!j->dirty_ && j->constraint_) continue;

    const Transform& ta = a->transform();
    const Vector3 scaleA = ta.lossyScale();
    const Vector3 anchorA = Vector3::Scale(j->anchor_, scaleA);  // object frame of A
    const Quaternion rotA = ta.rotation();
    const Vector3 worldAnchor = ta.position() + rotA * anchorA;
    if (j->autoConnectedAnchor_ && !j->connectedAnchorSet_) {
      if (b) {
        const Transform& tb = b->transform();
        const Vector3 sb = tb.lossyScale();
        // Undoes B's pose, then its scale. With the anchor at world (12, 0, 0) and B unrotated at
        // (2, 0, 0) with scale 5, this stores (2, 0, 0).
        const Vector3 l = Quaternion::Inverse(tb.rotation()) * (worldAnchor - tb.position());
        j->connectedAnchor_ = {l.x / sb.x, l.y / sb.y, l.z / sb.z};
      } else {
        j->connectedAnchor_ = worldAnchor;
      }
      j->connectedAnchorSet_ = true;
    }
    const Quaternion rotB = b ? b->transform().rotation() : Quaternion::identity();
    if (!j->relRotationSet_) {
      // With B at 0 and A at 30 degrees about the axis, this holds 30 degrees, so the two hinge
      // frames coincide and the angle starts at 0.
      j->relRotation_ = Quaternion::Inverse(rotB) * rotA;  // B's frame from A's, as made
      j->relRotationSet_ = true;
    }
    // Hinge frames: z along the axis, origins at the anchors, relative to each centre of mass.
    const Quaternion basisA = Quaternion::FromToRotation(Vector3::forward(), j->axis_);
    btTransform frameA = detail::ToBt(anchorA - a->com_, basisA);
    const Quaternion basisB = j->relRotation_ * basisA;
    Vector3 anchorB = j->connectedAnchor_;
    if (b) anchorB = Vector3::Scale(anchorB, b->transform().lossyScale()) - b->com_;
    btTransform frameB = detail::ToBt(anchorB, basisB);

    if (j->constraint_) {
      j->constraint_->setFrames(frameA, frameB);
    } else {
      if (b)
        j->constraint_ = std::make_unique<btHingeConstraint>(*a->body_, *b->body_, frameA, frameB);
      else
        j->constraint_ = std::make_unique<btHingeConstraint>(*a->body_, frameA);
      if (!b) {
        // Hinged to the world: the world frame is where the connected anchor says.
        j->constraint_->getBFrame() = frameB;
      }
      world_->dynamics->addConstraint(j->constraint_.get(), !j->enableCollision_);
      j->builtA_ = a;
      j->builtB_ = b;
    }
    if (j->useLimits_)
      j->constraint_->setLimit(j->limits_.min * SIMD_RADS_PER_DEG, j->limits_.max * SIMD_RADS_PER_DEG, 0.9f, 0.3f,
                               1.0f);
    else
      j->constraint_->setLimit(1, -1);  // low above high: free
    // Sleeping bodies would not react to the new frames or limits until something else woke them.
    a->body_->activate(true);
    if (b) b->body_->activate(true);
    j->dirty_ = false;
  }
}

}  // namespace tv
