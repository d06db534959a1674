// A contact that began in the last physics step, seen from one of its two objects.
// Passed to Component::OnCollisionEnter; the pointers are valid during that call.
#pragma once

#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tv {

class Collision {
 public:
  Collider* collider = nullptr;    // the other collider
  RigidBody* rigidbody = nullptr;  // the other collider's body, null when it is static
  SceneObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;     // and its transform
  Vector3 relativeVelocity;  // m/s: other body's velocity minus this one's, just before the contact
  std::vector<ContactPoint> contacts;  // at least one

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace tv
