// The spline toolkit and the race track's road: projecting a point onto the longest
// track, and generating that track's road the way a run does, frame by frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/base/math/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/splines/CustomPathGenerator.h"
#include "platform/splines/LevelGenerator.h"
#include "platform/splines/Spline.h"
#include "roads/racetrack/TrackRules.h"

namespace {

// The largest track the game makes: 40 points 100 m apart, shaped.
std::vector<tv::SplinePoint> LargestTrack(uint64_t seed) {
  tv::Random r(seed);
  std::vector<tv::SplinePoint> points = tv::racetrack::DefaultSquare(40, 100);
  tv::racetrack::MakeTrackRandom(points, 100, r);
  return points;
}

void BM_SplineProject(benchmark::State& state) {
  tv::Spline s;
  s.SetPoints(LargestTrack(3));
  s.Close();
  s.Rebuild();
  tv::Random r(9);
  std::vector<tv::Vector3> queries;
  for (int i = 0; i < 1024; ++i) {
    const tv::SplineSample at = s.Evaluate(r.value());
    queries.push_back(at.position + at.right * r.Range(-8.0f, 8.0f));
  }
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(s.Project(queries[i++ & 1023]));
  state.counters["track_m"] = s.length();
}
BENCHMARK(BM_SplineProject)->Unit(benchmark::kMicrosecond);

// The whole road of the largest track (about 4100 m, 205 segments) built by the level
// generator at its run pace, with colliders; frame_ms_max is the longest frame.
void BM_TrackGeneration(benchmark::State& state) {
  double longest = 0, frames = 0;
  std::unique_ptr<tv::Engine> owner;
  for (auto _ : state) {
    state.PauseTiming();
    owner.reset();
    owner = std::make_unique<tv::Engine>(tv::SettingsStore::InMemory());
    tv::Engine& engine = *owner;
    tv::InstallPhysics(engine);
    tv::InstallRenderer(engine);
    tv::SceneObject& o = engine.scene().CreateObject("Road");
    auto& path = o.AddComponent<tv::CustomPathGenerator>();
    path.points = LargestTrack(5);
    auto& generator = o.AddComponent<tv::LevelGenerator>();
    generator.customPath = path;
    generator.finiteSegmentsCount = tv::racetrack::SegmentCount(4100);
    engine.Step(1.0f / 60);
    state.ResumeTiming();
    generator.StartGeneration();
    int n = 0;
    while (!generator.ready && n < 10000) {
      const auto t0 = std::chrono::steady_clock::now();
      engine.Step(1.0f / 60);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      ++n;
    }
    frames = n;
  }
  state.counters["frames"] = frames;
  state.counters["frame_ms_max"] = longest;
}
BENCHMARK(BM_TrackGeneration)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
