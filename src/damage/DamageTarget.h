// What the player's car and the traffic cars share when they are hit: one impact
// input, and the scripts' six ways of asking for damage (a contact and a velocity, a
// point and a force, or many points and a force, each with or without a force limit),
// each turned into impacts for the car's own damage and, after the last, its finishing step.
//
//   damage.ApplyDamage(point, force);             // no limit
//   damage.ApplyDamage(contact, velocity, 40);    // at the contact, along its normal
#pragma once

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace tv {

namespace damage {
// One impact: where, how hard, the largest force that counts, the surface it meets and
// the mass coefficient (how much the other body's mass lets through, 1 for scripts).
struct Impact {
  Vector3 point, force;
  float forceLimit = kInfinity;
  Vector3 surfaceNormal;
  float massCoeff = 1;
  // At a contact: its point and normal.
  static Impact AtContact(const ContactPoint& contact, Vector3 velocity, float forceLimit, float massCoeff = 1) {
    return {contact.point, velocity, forceLimit, contact.normal, massCoeff};
  }
  // At a point without a contact: the surface taken as square to the force.
  static Impact AtPoint(Vector3 point, Vector3 force, float forceLimit) {
    return {point, force, forceLimit, force.normalized(), 1};
  }
};
}  // namespace damage

class DamageTarget : public Component {
 public:
  ContactPoint nullContact;  // an empty contact, for impacts without one; never written

  void ApplyDamage(const ContactPoint& colPoint, Vector3 colVel, float damageForceLimit = kInfinity);
  void ApplyDamage(Vector3 damagePoint, Vector3 damageForce, float damageForceLimit = kInfinity);
  void ApplyDamage(std::span<const Vector3> damagePoints, Vector3 damageForce, float damageForceLimit = kInfinity);

 protected:
  // One impact on the car.
  virtual void Hit(const damage::Impact& impact) = 0;
  // After the impacts of one call.
  virtual void AfterHits() {}
  // The parts among `parts` that came off the car (or hang from a part that did) go
  // with it: a respawned car would otherwise leave them on the road.
  void DestroyFallenParts(const std::vector<Ref<SceneObject>>& parts);
};

}  // namespace tv
