// The cost of the engine's own frame: dispatching the life-cycle hooks.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/prefs/SettingsStore.h"

namespace {

class EmptyUpdate : public tv::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

// 10,000 components with an empty Update: the cost of one whole frame.
void BM_LifecycleDispatch10k(benchmark::State& state) {
  tv::Engine engine(tv::SettingsStore::InMemory());
  for (int i = 0; i < 10000; ++i) engine.scene().CreateObject("o").AddComponent<EmptyUpdate>();
  engine.Step(1.0f / 60);  // Start runs in the first frame
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_LifecycleDispatch10k)->Unit(benchmark::kMicrosecond);

// An empty scene: what a headless frame costs with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  tv::Engine engine(tv::SettingsStore::InMemory());
  for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

}  // namespace
