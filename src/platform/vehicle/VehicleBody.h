// What the vehicle needs from the world: a body to push on and a road to stand on.
// The game gives it the physics world's rigid body and casts; tests and measurement
// programs can give it FreeBody and a plane.
#pragma once

#include <cstdint>

#include "platform/base/Math.h"

namespace tv {
class SceneObject;
}

namespace tv::vehicle {

class VehicleBody {
 public:
  virtual ~VehicleBody() = default;
  virtual float mass() const = 0;
  virtual Vector3 position() const = 0;          // body origin, world
  virtual Quaternion rotation() const = 0;
  virtual Vector3 worldCenterOfMass() const = 0;
  virtual Vector3 velocity() const = 0;          // m/s, of the centre of mass
  virtual Vector3 angularVelocity() const = 0;   // rad/s, world axes
  virtual Vector3 GetPointVelocity(Vector3 worldPoint) const = 0;
  virtual Vector3 inertiaTensor() const = 0;     // kg·m² about the principal (body) axes
  virtual void AddForceAtPosition(Vector3 force, Vector3 worldPoint) = 0;  // N, for the next step
  virtual void AddTorque(Vector3 torque) = 0;                               // N·m, world axes
};

struct GroundHit {
  Vector3 point;                 // where the wheel touches, world
  Vector3 normal{0, 1, 0};       // road normal, world
  float distance = 0;            // m along the cast
  SceneObject* object = nullptr; // what was hit, if the world knows (valid only this step)
};

class GroundProbe {
 public:
  virtual ~GroundProbe() = default;
  // First road surface along `direction` (unit) from `origin` within `maxDistance`.
  virtual bool Cast(Vector3 origin, Vector3 direction, float maxDistance, GroundHit& hit) const = 0;
};

// An endless plane: flat ground, or a slope for the hill tests.
class PlaneGround final : public GroundProbe {
 public:
  explicit PlaneGround(Vector3 normal = Vector3::up(), Vector3 point = Vector3::zero())
      : normal_(normal.normalized()), point_(point) {}
  bool Cast(Vector3 origin, Vector3 direction, float maxDistance, GroundHit& hit) const override;
  // Height of the plane under (x, z).
  float HeightAt(float x, float z) const;
  Vector3 normal() const { return normal_; }

 private:
  Vector3 normal_;
  Vector3 point_;
};

}  // namespace tv::vehicle
