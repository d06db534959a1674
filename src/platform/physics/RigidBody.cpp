/*
 * Carries game code's settings and pushes to the Bullet body that simulates this component, with
 * Physics handling registration and rebuilds. Gravity use, constraints, velocities and forces act
 * on body_ at once; kinematic mode and centre of mass are stored and mark the body dirty for a
 * later rebuild, and mass does both. While body_ is null, velocity writes and forces are dropped,
 * but settings stay in their fields. Pose reads and writes go through the transform, never
 * straight to body_.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

using detail::FromBt;
using detail::ToBt;

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
  if (physics_) physics_->RemoveBody(*this);
}

void RigidBody::OnEnable() { Physics::Of(*this).AddBody(*this); }

void RigidBody::OnDisable() {
  if (physics_) physics_->RemoveBody(*this);
}

void RigidBody::Rebuild() {
  if (physics_) physics_->MarkDirty(*this);
}

void RigidBody::mass(float kg) {
  // Written as a negated comparison so that NaN is refused too; infinity needs its own test.
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::Warning("rigid body: mass " + std::to_string(kg) + " must be above 0; keeping " + std::to_string(mass_),
                 name());
    return;
  }
  if (kg == mass_) return;
  // Takes effect at once (a push in the same step sees the new mass); the rebuild
  // later recomputes inertia from the colliders.
  inertia_ *= kg / mass_;
  mass_ = kg;
  if (body_ && !isKinematic_) {
    body_->setMassProps(mass_, ToBt(inertia_));
    // setMassProps changes only the local inverse inertia; this refreshes the world-space tensor
    // that torques use.
    body_->updateInertiaTensor();
  }
  Rebuild();
}

void RigidBody::drag(float k) {
  if (!(k >= 0)) {
    Log::Warning("rigid body: drag must be 0 or more", name());
    return;
  }
  drag_ = k;
}

void RigidBody::angularDrag(float k) {
  if (!(k >= 0)) {
    Log::Warning("rigid body: angular drag must be 0 or more", name());
    return;
  }
  angularDrag_ = k;
}

void RigidBody::useGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (body_ && physics_) {
    body_->setGravity(on && !isKinematic_ ? ToBt(physics_->gravity()) : btVector3(0, 0, 0));
    // A sleeping body would otherwise not react to the change until something else woke it.
    body_->activate();
  }
}

void RigidBody::isKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  Rebuild();
}

void RigidBody::constraints(uint32_t flags) {
  // Bits outside FreezeAll are dropped. FreezePositionX alone gives a linear factor of (0, 1, 1).
  constraints_ = flags & Constraints::FreezeAll;
  if (!body_) return;
  auto free = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(
      btVector3(free(Constraints::FreezePositionX), free(Constraints::FreezePositionY), free(Constraints::FreezePositionZ)));
  body_->setAngularFactor(
      btVector3(free(Constraints::FreezeRotationX), free(Constraints::FreezeRotationY), free(Constraints::FreezeRotationZ)));
  // The factors limit only later pushes, so motion already present on a newly frozen axis is
  // removed here: velocity (3, 0, 4) with X frozen becomes (0, 0, 4).
  MaskVelocities();
}

void RigidBody::MaskVelocities() {
  if (!body_ || constraints_ == Constraints::None) return;
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

Vector3 RigidBody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vector3::zero(); }

void RigidBody::velocity(Vector3 v) {
  if (!body_) return;
  body_->setLinearVelocity(ToBt(v));
  // Bullet's velocity setter ignores the freeze factors, so the mask must follow it.
  MaskVelocities();
  // Writing zero does not wake a sleeping body, so holding a body still each step lets it stay
  // asleep.
  if (v != Vector3::zero()) body_->activate();
}

Vector3 RigidBody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vector3::zero(); }

void RigidBody::angularVelocity(Vector3 w) {
  if (!body_) return;
  body_->setAngularVelocity(ToBt(w));
  MaskVelocities();
  if (w != Vector3::zero()) body_->activate();
}

Vector3 RigidBody::worldCenterOfMass() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * com_;
}

Vector3 RigidBody::GetPointVelocity(Vector3 p) const {
  // Turning at (0, 2, 0) rad/s adds (0, 0, -2) m/s at a point 1 m along +X from the centre of
  // mass.
  return velocity() + Vector3::Cross(angularVelocity(), p - worldCenterOfMass());
}

Vector3 RigidBody::centerOfMass() const {
  const Vector3 s = transform().lossyScale();
  // com_ is in scaled units, so scale is divided out: -0.6 at scale 2 reads as -0.3. An axis
  // flattened to about zero scale yields 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {div(com_.x, s.x), div(com_.y, s.y), div(com_.z, s.z)};
}

void RigidBody::centerOfMass(Vector3 local) {
  centerOfMass_ = local;
  comExplicit_ = true;
  com_ = Vector3::Scale(local, transform().lossyScale());  // readable at once; the body follows at the next flush
  Rebuild();
}

void RigidBody::ResetCenterOfMass() {
  // com_ is left as it is here, so the getters are not changed by this call itself, only by the
  // rebuild.
  comExplicit_ = false;
  Rebuild();
}

Vector3 RigidBody::inertiaTensor() const { return inertia_; }

Vector3 RigidBody::position() const { return transform().position(); }
Quaternion RigidBody::rotation() const { return transform().rotation(); }
void RigidBody::position(Vector3 p) { transform().position(p); }
void RigidBody::rotation(Quaternion q) { transform().rotation(q); }
void RigidBody::MovePosition(Vector3 p) { transform().position(p); }
void RigidBody::AddForce(Vector3 f, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(v); break;
    // Multiplying by mass cancels Bullet's division by it: 2 m/s² on 1200 kg is applied as 2400 N.
    case ForceMode::Acceleration: body_->applyCentralForce(v * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(v); break;
    // Bullet applies the linear factor itself in the force and impulse calls, but not in this
    // direct write.
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + v * body_->getLinearFactor()); break;
  }
  body_->activate();
}

void RigidBody::AddTorque(Vector3 t, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(v); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(v); break;
    // Mass-free modes change the angular velocity directly (inertia ignored).
    case ForceMode::Acceleration:
      // Added at once rather than accumulated: 10 rad/s² with a 0.02 s step adds 0.2 rad/s. Relies
      // on physics_ being set whenever body_ exists.
      body_->setAngularVelocity(body_->getAngularVelocity() + v * body_->getAngularFactor() * physics_->stepDt_);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + v * body_->getAngularFactor());
      break;
  }
  body_->activate();
}

void RigidBody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  // Force and turn applied apart: a frozen position axis must not cancel the turn it causes.
  const btVector3 arm = ToBt(p - worldCenterOfMass());
  // Mass-free modes become a force or impulse through mass_, yet the resulting turn still depends
  // on inertia, unlike in AddTorque. With mass 2, a push of (0, 0, 3) at arm (1, 0, 0) gives v =
  // (0, 0, 6) and a turn of (0, -6, 0).
  const float scale = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? mass_ : 1.0f;
  const btVector3 v = ToBt(f * scale);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      body_->applyCentralForce(v);
      body_->applyTorque(arm.cross(v));
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(v);
      body_->applyTorqueImpulse(arm.cross(v));
      break;
  }
  body_->activate();
}

bool RigidBody::IsSleeping() const {
  return body_ && (body_->getActivationState() == ISLAND_SLEEPING || body_->getActivationState() == WANTS_DEACTIVATION) &&
         !isKinematic_ && !body_->isActive();
}

}  // namespace tv
