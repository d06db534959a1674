// A rigid body integrated by itself (semi-implicit Euler, gravity included), for
// running the vehicle without a physics world: unit tests and measurements of the
// vehicle model alone.
#pragma once

#include "platform/vehicle/VehicleBody.h"

namespace tv::vehicle {

class FreeBody final : public VehicleBody {
 public:
  FreeBody(float mass, Vector3 inertia, Vector3 centerOfMassLocal = Vector3::zero());

  float mass() const override { return mass_; }
  Vector3 position() const override { return position_; }
  Quaternion rotation() const override { return rotation_; }
  Vector3 worldCenterOfMass() const override { return position_ + rotation_ * com_; }
  Vector3 velocity() const override { return velocity_; }
  Vector3 angularVelocity() const override { return angular_; }
  Vector3 GetPointVelocity(Vector3 worldPoint) const override;
  Vector3 inertiaTensor() const override { return inertia_; }
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint) override;
  void AddTorque(Vector3 torque) override { torque_ += torque; }

  void SetPose(Vector3 position, Quaternion rotation);
  void SetVelocity(Vector3 v) { velocity_ = v; }
  void SetAngularVelocity(Vector3 w) { angular_ = w; }
  // Advances by `dt` under the forces added since the last step, then clears them.
  void Integrate(float dt, Vector3 gravity = {0, -9.81f, 0});

 private:
  float mass_;
  Vector3 inertia_;
  Vector3 com_;
  Vector3 position_;
  Quaternion rotation_ = Quaternion::identity();
  Vector3 velocity_, angular_;
  Vector3 force_, torque_;
};

}  // namespace tv::vehicle
