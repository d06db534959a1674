/*
 * Moves a rigid body on by itself: forces and torques add up between steps, and Integrate turns
 * them into velocity first and pose second, then clears them. The stored position is the body's
 * origin, while the motion is worked out at the centre of mass.
 */
#include "platform/vehicle/FreeBody.h"

#include <algorithm>

namespace tv::vehicle {

// The floor on mass keeps the division in Integrate finite; inertia is divided by as well and has
// no floor, so its components must be above zero.
FreeBody::FreeBody(float mass, Vector3 inertia, Vector3 centerOfMassLocal)
    : mass_(std::max(mass, 1e-3f)), inertia_(inertia), com_(centerOfMassLocal) {}

Vector3 FreeBody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity_ + Vector3::Cross(angular_, worldPoint - worldCenterOfMass());
}

void FreeBody::AddForceAtPosition(Vector3 force, Vector3 worldPoint) {
  force_ += force;
  torque_ += Vector3::Cross(worldPoint - worldCenterOfMass(), force);
}

void FreeBody::SetPose(Vector3 position, Quaternion rotation) {
  position_ = position;
  rotation_ = rotation.normalized();
}

void FreeBody::Integrate(float dt, Vector3 gravity) {
  const Vector3 com = worldCenterOfMass();
  velocity_ += (force_ / mass_ + gravity) * dt;
  // Angular momentum in body axes, with the gyroscopic term.
  const Quaternion inv = Quaternion::Inverse(rotation_);
  const Vector3 wb = inv * angular_;
  const Vector3 Iw{inertia_.x * wb.x, inertia_.y * wb.y, inertia_.z * wb.z};
  const Vector3 tb = inv * torque_ - Vector3::Cross(wb, Iw);
  const Vector3 wbNew = wb + Vector3{tb.x / inertia_.x, tb.y / inertia_.y, tb.z / inertia_.z} * dt;
  angular_ = rotation_ * wbNew;
  const Vector3 newCom = com + velocity_ * dt;
  const float angle = angular_.magnitude() * dt;
  if (angle > 1e-9f) rotation_ = (Quaternion::AngleAxis(angle * 57.29578f, angular_ / angular_.magnitude()) * rotation_).normalized();
  // The body turns about its centre of mass, so the origin is found back from there with the new
  // rotation.
  position_ = newCom - rotation_ * com_;
  force_ = Vector3::zero();
  torque_ = Vector3::zero();
}

}  // namespace tv::vehicle
