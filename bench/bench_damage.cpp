// Damage: one impact on a 10,000-vertex body with its normals, and the repair of it.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "damage/VehicleDamageMain.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Renderers.h"

namespace {

// A car whose one body mesh is a 2 m by 4.5 m panel of 101 × 101 vertices (10,201),
// hit at its middle with the strength that reaches furthest.
struct DamagedCar {
  tv::Engine engine{tv::SettingsStore::InMemory(), 3};
  tv::VehicleDamageMain* damage = nullptr;
  DamagedCar() {
    using namespace tv;
    InstallPhysics(engine);
    SceneObject& car = engine.scene().CreateObject("Car");
    car.AddComponent<RigidBody>().isKinematic(true);
    SceneObject& body = engine.scene().CreateObject("Body", &car.transform());
    body.transform().localPosition({0, 0.6f, 0});
    auto& filter = body.AddComponent<MeshFilter>();
    filter.sharedMesh = Meshes::Plane(2, 4.5f, 100, 100);
    body.AddComponent<MeshRenderer>();
    damage = &car.AddComponent<VehicleDamageMain>();
    damage->deformMeshes = {&filter};
    engine.Step(1.0f / 60);
  }
  void Hit(int n) {
    const float z = -1.5f + 0.3f * static_cast<float>(n % 10);
    damage->ApplyDamage(tv::Vector3{0.1f, 0.6f, z}, tv::Vector3{0.2f, -30, 0.1f});
  }
};

void BM_DeformImpact10k(benchmark::State& state) {
  DamagedCar car;
  car.Hit(0);  // the first impact may size what later ones reuse
  uint64_t allocs = 0;
  int64_t n = 0;
  for (auto _ : state) {
    bench::gNewCalls = 0;
    bench::gCounting = true;
    car.Hit(static_cast<int>(++n));
    bench::gCounting = false;
    allocs += bench::gNewCalls;
    // Every tenth round starts from the whole shape again, outside the timing.
    if (n % 10 == 0) {
      state.PauseTiming();
      car.damage->Repair();
      state.ResumeTiming();
    }
  }
  state.counters["vertices"] = static_cast<double>(car.damage->meshVertices[0].verts.size());
  state.counters["allocs_per_impact"] = n ? static_cast<double>(allocs) / static_cast<double>(n) : 0;
}
BENCHMARK(BM_DeformImpact10k)->Unit(benchmark::kMillisecond);

void BM_Repair10k(benchmark::State& state) {
  DamagedCar car;
  for (auto _ : state) {
    state.PauseTiming();
    car.Hit(3);
    state.ResumeTiming();
    car.damage->Repair();
  }
}
BENCHMARK(BM_Repair10k)->Unit(benchmark::kMillisecond);

}  // namespace
