// A small car for the damage tests: a rigid body at the origin with a flat,
// finely divided body panel half a metre above it (so mesh space is not world
// space), a pane of glass, a lamp that can be switched off and a door that can come
// loose, hinged at its front edge.
#pragma once

#include <cstring>
#include <vector>

#include "damage/DetachablePart.h"
#include "damage/ShatterPart.h"
#include "damage/VehicleDamageMain.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Renderers.h"

namespace tv::test {

class DamageFixture : public PhysicsFixture {
 protected:
  struct Car {
    SceneObject* root = nullptr;
    RigidBody* body = nullptr;
    MeshFilter* panel = nullptr;
    MeshFilter* glass = nullptr;
    ShatterPart* shatter = nullptr;
    SceneObject* lamp = nullptr;
    DetachablePart* door = nullptr;
    SceneObject* doorSkin = nullptr;
  };

  static MaterialPtr Material(const char* name) { return std::make_shared<tv::Material>("Standard", name); }

  SceneObject& Child(SceneObject& parent, const char* name, Vector3 local) {
    SceneObject& o = scene().CreateObject(name, &parent.transform());
    o.transform().localPosition(local);
    return o;
  }
  MeshFilter& Draw(SceneObject& o, MeshPtr mesh) {
    auto& f = o.AddComponent<MeshFilter>();
    f.sharedMesh = std::move(mesh);
    o.AddComponent<MeshRenderer>().sharedMaterial(Material("Paint"));
    return f;
  }

  // Everything is built and set up (one frame run) before it is returned.
  Car MakeCar(Vector3 at = {0, 0, 0}) {
    Car c;
    c.root = &scene().CreateObject("Car");
    c.root->transform().position(at);
    c.body = &c.root->AddComponent<RigidBody>();
    c.body->mass(1000);
    c.body->isKinematic(true);
    c.root->AddComponent<BoxCollider>(Vector3{2, 1, 4});
    c.panel = &Draw(Child(*c.root, "Panel", {0, 0.5f, 0}), Meshes::Plane(2, 4, 20, 40));
    SceneObject& glass = Child(*c.root, "Glass", {0, 0.5f, 1.5f});
    c.glass = &Draw(glass, Meshes::Plane(1, 0.5f, 4, 2));
    c.shatter = &glass.AddComponent<ShatterPart>();
    c.shatter->brokenMaterial = {Material("Broken")};
    c.lamp = &Child(*c.root, "Lamp", {0.8f, 0.5f, 1.9f});
    SceneObject& door = Child(*c.root, "Door", {1, 0.5f, 0});
    c.door = &door.AddComponent<DetachablePart>();
    c.door->looseForce = 3;
    c.door->breakForce = 25;
    c.door->joints.push_back({.hingeAnchor = {0, 0, 0.5f}, .hingeAxis = {0, 1, 0}});
    c.doorSkin = &Child(door, "DoorSkin", {0, 0, 0});
    Draw(*c.doorSkin, Meshes::Box({0.05f, 0.5f, 1}));
    auto& d = c.root->AddComponent<VehicleDamageMain>();
    d.deformMeshes = {c.panel, c.glass};
    d.displaceParts = {*c.doorSkin};
    d.disabledParts = {*c.lamp};
    d.usePerlinNoise = false;
    Step();
    return c;
  }
  static VehicleDamageMain& Damage(const Car& c) { return *c.root->GetComponent<VehicleDamageMain>(); }

  // The panel's vertices as the renderer sees them.
  static std::vector<Vector3> Verts(const MeshFilter& f) { return f.sharedMesh->vertices; }
  static bool SameBits(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)) == 0;
  }
  // How many vertices moved, and whether all are finite.
  static int Moved(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += !(a[i] == b[i]);
    return n;
  }

  static ContactPoint Contact(Vector3 point, Vector3 normal) {
    ContactPoint cp;
    cp.point = point;
    cp.normal = normal;
    return cp;
  }
  // A collision the car hears from a static object (mass coefficient 0.7).
  static Collision Hit(Vector3 relativeVelocity, std::vector<ContactPoint> contacts, SceneObject* other = nullptr) {
    Collision c;
    c.relativeVelocity = relativeVelocity;
    c.contacts = std::move(contacts);
    c.gameObject = other;
    return c;
  }
};

}  // namespace tv::test
