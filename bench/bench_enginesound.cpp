// Cost of the engine-sound synthesiser: one second of a voice at 48 kHz, rendered
// in stream-sized blocks while the revolutions sweep and the load changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/enginesound/EngineSynth.h"
#include "platform/enginesound/EngineVoicePresets.h"

namespace {

void BM_EngineSynth(benchmark::State& state) {
  const auto presets = tv::EngineVoicePresets();
  tv::EngineSynth synth(presets[static_cast<size_t>(state.range(0))], 48000);
  std::vector<float> block(1024);
  for (auto _ : state) {
    for (int b = 0; b < 47; ++b) {  // 47 x 1024 frames ~ 1 s
      const float t = static_cast<float>(b) / 47;
      synth.SetInputs({1000 + 5500 * t, b % 10 < 7 ? 1.0f : 0.2f, 40 + 150 * t, false, b % 16 == 0});
      synth.Render(block);
    }
    benchmark::DoNotOptimize(block.data());
  }
  state.SetLabel(presets[static_cast<size_t>(state.range(0))].name);
  state.SetItemsProcessed(state.iterations() * 47 * 1024);
}
BENCHMARK(BM_EngineSynth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
