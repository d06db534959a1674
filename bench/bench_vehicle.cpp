// Cost of the vehicle per physics step on the real physics world: the player car alone,
// and the car among 4 dynamic and 60 kinematic boxes (traffic-sized).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/CarController.h"

namespace {

using namespace tv;

// Holds the throttle and weaves gently, so every part of the model is at work.
class BenchDriver : public vehicle::CarController {
 public:
  int step = 0;
  void GetInput(float& t, float& b, float& s, float& h, float& c, bool& start, int& gear) override {
    ++step;
    t = 0.7f;
    b = 0;
    s = 0.3f * std::sin(static_cast<float>(step) * 0.01f);
    h = c = 0;
    start = false;
    (void)gear;
  }
};

struct World {
  explicit World(int dynamicBoxes, int kinematicBoxes) : engine(SettingsStore::InMemory()) {
    InstallPhysics(engine);
    engine.time().fixedDeltaTime = 0.02f;
    Scene& scene = engine.scene();
    SceneObject& road = scene.CreateObject("Road");
    road.transform().position({0, -0.5f, 0});
    road.AddComponent<BoxCollider>(Vector3{400, 1, 4000});
    SceneObject& car = vehicle::CreateCar(scene, vehicle::CarSettings{}, {0, 0, -1500});
    car.AddComponent<BenchDriver>();
    for (int i = 0; i < dynamicBoxes; ++i) {
      SceneObject& o = scene.CreateObject("Crate");
      o.transform().position({6.0f + 2.0f * static_cast<float>(i), 0.5f, -1500});
      o.AddComponent<BoxCollider>(Vector3{1, 1, 1});
      o.AddComponent<RigidBody>().mass(50);
    }
    for (int i = 0; i < kinematicBoxes; ++i) {
      SceneObject& o = scene.CreateObject("Traffic");
      o.transform().position({-8.0f + 4.0f * static_cast<float>(i % 5), 0.8f, -1500 + 12.0f * static_cast<float>(i / 5)});
      o.AddComponent<BoxCollider>(Vector3{1.8f, 1.4f, 4.2f});
      RigidBody& b = o.AddComponent<RigidBody>();
      b.isKinematic(true);
      kinematic.push_back(&b);
    }
    for (int i = 0; i < 50; ++i) Frame();  // settle
  }
  void Frame() {
    for (RigidBody* b : kinematic) b->MovePosition(b->position() + Vector3{0, 0, 0.3f});
    engine.Step(0.02f);  // one frame = one physics step
  }
  Engine engine;
  std::vector<RigidBody*> kinematic;
};

void BM_PlayerCarStep(benchmark::State& state) {
  World w(0, 0);
  for (auto _ : state) w.Frame();
}
BENCHMARK(BM_PlayerCarStep)->Unit(benchmark::kMicrosecond);

void BM_World64Bodies(benchmark::State& state) {
  World w(4, 60);
  for (auto _ : state) w.Frame();
}
BENCHMARK(BM_World64Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
