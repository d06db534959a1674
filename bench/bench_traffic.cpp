// One frame of the traffic world: 4 lanes × 10 slots, the road ring and the physics
// step, with the player driving at 30 m/s. Reports the median and 99th percentile of
// the frame time, and the operator-new calls of frames without a respawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "cameras/CarCameraScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "scoring/selectedgamecar.h"
#include "scene/traffic/TrafficWorld.h"
#include "traffic/trafic.h"
#include "AllocationCount.h"

// Counts every allocation of the program while counting is on (the benchmarks that
// report allocations turn it on around what they measure).
namespace bench {
std::atomic<bool> gCounting{false};
std::atomic<uint64_t> gNewCalls{0};
}  // namespace bench
using bench::gCounting;
using bench::gNewCalls;

// Kept out of line: inlined into a caller, the optimiser would see memory from a
// new-expression handed to free() and warn about a mismatch that is not one.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gNewCalls.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Cruise : public tv::Component {
 public:
  void FixedUpdate() override {
    if (auto* b = GetComponent<tv::RigidBody>()) b->velocity({0, 0, 30});
  }
};

void BM_TrafficFrame40(benchmark::State& state) {
  using namespace tv;
  Engine engine(SettingsStore::InMemory(), 7);
  engine.time().fixedDeltaTime = 1.0f / 60;
  engine.prefs().SetInt("trafficvolume", 10);
  InstallPhysics(engine);
  scene::TrafficWorldData data = scene::DefaultTrafficWorldData();
  scene::TrafficWorld w = scene::BuildTrafficWorld(engine.scene(), data);
  SceneObject& p = engine.scene().CreateObject("PlayerCar", &w.carsParent->transform());
  p.tag("Player");
  p.layer(Layers::PlayerCar);
  p.transform().localPosition({0, 1, 0});
  auto& body = p.AddComponent<RigidBody>();
  body.useGravity(false);
  body.constraints(Constraints::FreezeRotation | Constraints::FreezePositionY | Constraints::FreezePositionX);
  p.AddComponent<BoxCollider>(Vector3{1.4f, 1, 4.4f});
  p.AddComponent<Cruise>();
  // The run controller the road and traffic read the player's car from.
  auto& runController = engine.scene().CreateObject("RunController", nullptr, false).AddComponent<tv::selectedgamecar>();
  runController.selectedCar = p;
  tv::selectedgamecar::obj = runController;
  tv::PlayerRun::current = runController;
  // The chase camera follows the player's drawn pose, as in a run.
  SceneObject& chase = engine.scene().CreateObject("BackCamera");
  chase.AddComponent<Camera>();
  chase.AddComponent<CarCameraScript>().carGO = p;
  w.root->SetActive(true);
  for (int i = 0; i < 240; ++i) engine.Step(1.0f / 60);  // set-up, first respawns, caches warm

  const auto respawns = [&] {
    int n = 0;
    for (const auto& s : w.traffic->slots())
      if (s) n += s->respawnCount();
    return n;
  };
  std::vector<double> frameMs;
  frameMs.reserve(1 << 20);
  uint64_t steadyFrames = 0, steadyAllocs = 0, steadyFramesAllocating = 0, respawnFrames = 0;
  for (auto _ : state) {
    const int before = respawns();
    gNewCalls.store(0, std::memory_order_relaxed);
    gCounting.store(true, std::memory_order_relaxed);
    const auto t0 = std::chrono::steady_clock::now();
    engine.Step(1.0f / 60);
    const auto t1 = std::chrono::steady_clock::now();
    gCounting.store(false, std::memory_order_relaxed);
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    if (frameMs.size() < frameMs.capacity()) frameMs.push_back(seconds * 1e3);
    const uint64_t allocs = gNewCalls.load(std::memory_order_relaxed);
    if (respawns() != before) {
      ++respawnFrames;
    } else {
      ++steadyFrames;
      steadyAllocs += allocs;
      steadyFramesAllocating += allocs > 0;
    }
  }
  std::sort(frameMs.begin(), frameMs.end());
  auto pct = [&](double q) { return frameMs.empty() ? 0.0 : frameMs[static_cast<size_t>(q * (frameMs.size() - 1))]; };
  state.counters["median_ms"] = pct(0.5);
  state.counters["p99_ms"] = pct(0.99);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["respawn_frames"] = static_cast<double>(respawnFrames);
  state.counters["allocs_per_steady_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
  state.counters["steady_frames_allocating"] = static_cast<double>(steadyFramesAllocating);
  tv::selectedgamecar::obj = {};
  tv::PlayerRun::current = {};
}
BENCHMARK(BM_TrafficFrame40)->UseManualTime()->Iterations(3600)->Unit(benchmark::kMillisecond);

}  // namespace
