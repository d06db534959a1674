// A headless world for one or a few traffic slots: physics, a ground box, a player
// body tagged "Player" on "PlayerCar", and a small car variant with a presence box,
// flare lights and a detail switch.
#pragma once

#include <memory>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "support/RunFixtures.h"
#include "support/EngineFixture.h"
#include "traffic/ElementsCar.h"
#include "traffic/TrafficLods.h"
#include "traffic/trafic.h"

namespace tv::test {

inline constexpr Vector3 kCarSize{1.8f, 1.4f, 4.0f};
inline constexpr float kMargin = 0.1f;  // presence box grows the body by this on each side

inline TemplatePtr TestCar(bool withCrashedVersion = true) {
  auto t = std::make_shared<ObjectTemplate>();
  t->name = "TestCar";
  t->build = [withCrashedVersion](SceneObject& root) {
    Scene& s = root.scene();
    root.tag("Car");
    auto& body = root.AddComponent<RigidBody>();
    body.isKinematic(true);
    body.useGravity(false);
    body.mass(1000);
    const Vector3 centre{0, kCarSize.y * 0.5f, 0};
    root.AddComponent<BoxCollider>(kCarSize, centre);
    SceneObject& presence = s.CreateObject("Presence", &root.transform());
    presence.layer(Layers::ColliderForTC);
    presence.tag("TrafficPresence");
    auto& box = presence.AddComponent<BoxCollider>(kCarSize + Vector3::one() * (2 * kMargin), centre);
    box.isTrigger(true);
    auto& e = root.AddComponent<ElementsCar>();
    e.flaresMode = true;
    e.turnSignalLeft = s.CreateObject("Left", &root.transform(), false);
    e.turnSignalRight = s.CreateObject("Right", &root.transform(), false);
    e.stopSignals = s.CreateObject("Stop", &root.transform(), false);
    e.presenceCollider = &box;
    e.rotatableWheels = {s.CreateObject("Wheel", &root.transform())};
    auto& lods = root.AddComponent<TrafficLods>();
    lods.lod0 = s.CreateObject("LOD0", &root.transform());
    lods.lod1 = s.CreateObject("LOD1", &root.transform());
    lods.lod2 = s.CreateObject("LOD2", &root.transform());
    if (withCrashedVersion) lods.damageLodGameObject = s.CreateObject("Crashed", &root.transform());
  };
  return t;
}

// A static presence box standing in for another car (tagged, on the traffic layer).
inline SceneObject& Obstacle(Scene& s, Vector3 at) {
  SceneObject& o = s.CreateObject("Obstacle");
  o.layer(Layers::ColliderForTC);
  o.tag("TrafficPresence");
  o.transform().position(at);
  o.AddComponent<BoxCollider>(kCarSize, Vector3{0, kCarSize.y * 0.5f, 0}).isTrigger(true);
  return o;
}

class TrafficFixture : public EngineFixture {
 protected:
  void SetUp() override {
    physics = &InstallPhysics(engine());
    SceneObject& ground = scene().CreateObject("Ground");
    ground.AddComponent<BoxCollider>(Vector3{40, 1, 4000}, Vector3{0, -0.5f, 0});
    player = &scene().CreateObject("Player");
    player->tag("Player");
    player->layer(Layers::PlayerCar);
    player->transform().position({0, 0.5f, 0});
    auto& body = player->AddComponent<RigidBody>();
    body.isKinematic(true);
    player->AddComponent<BoxCollider>(Vector3{1.6f, 1, 4}, Vector3{0, 0.5f, 0});
    test::UseAsPlayerCar(scene(), *player);
  }

  // A slot at (x, 0, z) of a lane driving +z (or −z when reverse), with its fields set
  // as the spawner would; Start runs on the first Step.
  trafic& Slot(float x, float z, bool reverse = false, float speed = 20) {
    SceneObject& o = scene().CreateObject("Traffic", nullptr, false);
    o.transform().position({x, 0, z});
    if (reverse) o.transform().rotation(Quaternion::Euler(0, 180, 0));
    auto& t = o.AddComponent<trafic>();
    t.carprefab = {TestCar()};
    t.reverse = reverse;
    t.speed = speed;
    t.distanceforward = t.distanceback = 500;
    t.player = *player;
    o.SetActive(true);
    return t;
  }

  Physics* physics = nullptr;
  SceneObject* player = nullptr;
};

}  // namespace tv::test
