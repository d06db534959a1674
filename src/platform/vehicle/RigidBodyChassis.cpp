/*
 * Lets the vehicle model run on the physics world: the chassis passes its calls straight to the
 * rigid body, and the ground probe answers casts with a filtered ray cast. Both only refer to
 * objects owned elsewhere, so the body and the physics world must outlive them.
 */
#include "platform/vehicle/RigidBodyChassis.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace tv::vehicle {

float RigidBodyChassis::mass() const { return body_.mass(); }
Vector3 RigidBodyChassis::position() const { return body_.position(); }
Quaternion RigidBodyChassis::rotation() const { return body_.rotation(); }
Vector3 RigidBodyChassis::worldCenterOfMass() const { return body_.worldCenterOfMass(); }
Vector3 RigidBodyChassis::velocity() const { return body_.velocity(); }
Vector3 RigidBodyChassis::angularVelocity() const { return body_.angularVelocity(); }
Vector3 RigidBodyChassis::GetPointVelocity(Vector3 p) const { return body_.GetPointVelocity(p); }
Vector3 RigidBodyChassis::inertiaTensor() const { return body_.inertiaTensor(); }
void RigidBodyChassis::AddForceAtPosition(Vector3 f, Vector3 p) { body_.AddForceAtPosition(f, p); }
void RigidBodyChassis::AddTorque(Vector3 t) { body_.AddTorque(t); }

bool PhysicsGround::Cast(Vector3 origin, Vector3 direction, float maxDistance, GroundHit& hit) const {
  CastHit h;
  QueryFilter filter;
  filter.layerMask = mask_;
  filter.triggers = QueryTriggers::Ignore;
  filter.ignoreBody = self_;
  // On a miss hit keeps its earlier contents, so a caller has to check the result before reading
  // it.
  if (!physics_.Raycast(origin, direction, h, maxDistance, filter)) return false;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.object = h.gameObject();
  return true;
}

}  // namespace tv::vehicle
