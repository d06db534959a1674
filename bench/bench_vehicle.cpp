// Cost of the vehicle per physics step on the real physics world: the player car alone,
// and the car among 4 dynamic and 60 kinematic boxes (traffic-sized). The scene is built
// anew (untimed) before the car could reach the end of its road, so every timed frame
// has the car driving on it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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
    road.AddComponent<BoxCollider>(Vector3{400, 1, 8000});
    SceneObject& car = vehicle::CreateCar(scene, vehicle::CarSettings{}, {0, 0, -3500});
    car.AddComponent<BenchDriver>();
    for (int i = 0; i < dynamicBoxes; ++i) {
      SceneObject& o = scene.CreateObject("Crate");
      o.transform().position({6.0f + 2.0f * static_cast<float>(i), 0.5f, -3500});
      o.AddComponent<BoxCollider>(Vector3{1, 1, 1});
      o.AddComponent<RigidBody>().mass(50);
    }
    for (int i = 0; i < kinematicBoxes; ++i) {
      SceneObject& o = scene.CreateObject("Traffic");
      o.transform().position({-8.0f + 4.0f * static_cast<float>(i % 5), 0.8f, -3500 + 12.0f * static_cast<float>(i / 5)});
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

// 30 s of driving at most per scene: well short of the 7.5 km of road ahead.
constexpr int kFramesPerScene = 1500;

void RunFrames(benchmark::State& state, int dynamicBoxes, int kinematicBoxes) {
  auto w = std::make_unique<World>(dynamicBoxes, kinematicBoxes);
  int frames = 0;
  for (auto _ : state) {
    if (++frames > kFramesPerScene) {
      state.PauseTiming();
      w = std::make_unique<World>(dynamicBoxes, kinematicBoxes);
      frames = 1;
      state.ResumeTiming();
    }
    w->Frame();
  }
}

void BM_PlayerCarStep(benchmark::State& state) { RunFrames(state, 0, 0); }
BENCHMARK(BM_PlayerCarStep)->Unit(benchmark::kMicrosecond);

void BM_World64Bodies(benchmark::State& state) { RunFrames(state, 4, 60); }
BENCHMARK(BM_World64Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
