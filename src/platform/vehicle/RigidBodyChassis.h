// The vehicle model on the physics world: the car's rigid body as the body it pushes,
// and the world's ray casts as the road (the car's own colliders and the traffic
// presence boxes are not road).
#pragma once

#include "platform/vehicle/VehicleBody.h"

namespace tv {
class RigidBody;
class Physics;
}  // namespace tv

namespace tv::vehicle {

class RigidBodyChassis final : public VehicleBody {
 public:
  explicit RigidBodyChassis(RigidBody& body) : body_(body) {}
  float mass() const override;
  Vector3 position() const override;
  Quaternion rotation() const override;
  Vector3 worldCenterOfMass() const override;
  Vector3 velocity() const override;
  Vector3 angularVelocity() const override;
  Vector3 GetPointVelocity(Vector3 worldPoint) const override;
  Vector3 inertiaTensor() const override;
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint) override;
  void AddTorque(Vector3 torque) override;

 private:
  RigidBody& body_;
};

class PhysicsGround final : public GroundProbe {
 public:
  PhysicsGround(Physics& physics, const RigidBody* self, uint32_t layerMask) : physics_(physics), self_(self), mask_(layerMask) {}
  bool Cast(Vector3 origin, Vector3 direction, float maxDistance, GroundHit& hit) const override;

 private:
  Physics& physics_;
  const RigidBody* self_;
  uint32_t mask_;
};

}  // namespace tv::vehicle
