// A headless engine with a physics world and helpers to build small scenes.
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace tv::test {

class PhysicsFixture : public EngineFixture {
 protected:
  PhysicsFixture() : physics(InstallPhysics(engine())) {}

  // One frame per fixed step, so each Steps(n) is exactly n physics steps.
  void Steps(int n) { Step(n, time().fixedDeltaTime); }

  // A static ground slab whose top is at y = top.
  SceneObject& Ground(float top = 0, Vector3 size = {100, 1, 100}) {
    SceneObject& g = scene().CreateObject("Ground");
    g.transform().position({0, top - size.y * 0.5f, 0});
    g.AddComponent<BoxCollider>(size);
    return g;
  }
  SceneObject& StaticBox(std::string name, Vector3 position, Vector3 size = Vector3::one()) {
    SceneObject& o = scene().CreateObject(std::move(name));
    o.transform().position(position);
    o.AddComponent<BoxCollider>(size);
    return o;
  }
  // A dynamic box of the given size and mass.
  RigidBody& DynamicBox(std::string name, Vector3 position, Vector3 size = Vector3::one(), float mass = 1) {
    SceneObject& o = scene().CreateObject(std::move(name));
    o.transform().position(position);
    o.AddComponent<BoxCollider>(size);
    RigidBody& b = o.AddComponent<RigidBody>();
    b.mass(mass);
    return b;
  }

  Physics& physics;
};

// Records the contact and trigger events an object hears.
class EventLog : public Component {
 public:
  struct Hit {
    std::string other;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    uint64_t step;
  };
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back({c.gameObject->name(), c.relativeVelocity, c.contacts, Physics::Of(*this).stepCount()});
  }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject().name()); }
  std::vector<Hit> collisions;
  std::vector<std::string> triggers;
};

}  // namespace tv::test
