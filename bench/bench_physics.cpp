// One fixed physics step of a traffic-like scene: 4 dynamic boxes, 60 kinematic
// boxes moved by their transforms every step (as traffic slots are), and a ground.
// Includes the transform sync before the step, the write-back and event dispatch.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace {

// Drives its kinematic box along its lane, as a traffic slot moves its car.
class LaneMover : public tv::Component {
 public:
  explicit LaneMover(float speed) : speed_(speed) {}
  void FixedUpdate() override {
    tv::Vector3 p = transform().position();
    p.z += speed_ * time().deltaTime();
    if (p.z > 200) p.z -= 400;
    transform().position(p);
  }

 private:
  float speed_;  // m/s
};

void BuildScene(tv::Scene& s) {
  tv::SceneObject& ground = s.CreateObject("Ground");
  ground.transform().position({0, -0.5f, 0});
  ground.AddComponent<tv::BoxCollider>(tv::Vector3(40, 1, 500));
  for (int i = 0; i < 60; ++i) {
    tv::SceneObject& car = s.CreateObject("Traffic");
    const float lane = -7.5f + 3.0f * static_cast<float>(i % 6);
    car.transform().position({lane, 0.8f, -200 + 6.5f * static_cast<float>(i)});
    car.AddComponent<tv::BoxCollider>(tv::Vector3(2, 1.5f, 4.5f));
    tv::RigidBody& body = car.AddComponent<tv::RigidBody>();
    body.isKinematic(true);
    car.AddComponent<LaneMover>(10.0f + static_cast<float>(i % 6));
  }
  for (int i = 0; i < 4; ++i) {
    tv::SceneObject& box = s.CreateObject("Dynamic");
    box.transform().position({-9.0f + 6.0f * static_cast<float>(i), 0.75f, 0});
    box.AddComponent<tv::BoxCollider>(tv::Vector3(2, 1.5f, 4.5f));
    box.AddComponent<tv::RigidBody>().mass(1200);
  }
}

void BM_PhysicsStep64Bodies(benchmark::State& state) {
  tv::Engine engine(tv::SettingsStore::InMemory());
  tv::InstallPhysics(engine);
  engine.SetSceneBuilder(BuildScene);
  engine.LoadSceneNow();
  const float dt = engine.time().fixedDeltaTime;
  for (int i = 0; i < 50; ++i) engine.Step(dt);  // settled, every body in the world
  for (auto _ : state) engine.Step(dt);          // one frame = one fixed step
  state.counters["bodies"] = static_cast<double>(tv::Physics::Of(engine).bodyCount());
}
BENCHMARK(BM_PhysicsStep64Bodies)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
