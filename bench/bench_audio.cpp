// Cost of mixing: one second (48 kHz stereo) of N looping sources on the loopback
// device, plus the per-frame hand-over of every source's values to its voice.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/prefs/SettingsStore.h"

namespace {

void BM_AudioMix(benchmark::State& state) {
  tv::Log::SetEchoEnabled(false);
  tv::Engine engine(tv::SettingsStore::InMemory());
  tv::AudioSettings settings;
  settings.maxVoices = 64;
  tv::Audio& audio = tv::InstallAudio(engine, tv::AudioBackendKind::Loopback, settings);
  if (audio.kind() != tv::AudioBackendKind::Loopback) {
    state.SkipWithError("no loopback device");
    return;
  }
  engine.scene().CreateObject("ears").AddComponent<tv::AudioListener>();
  const auto wind = tv::MakeWindClip();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    tv::SceneObject& o = engine.scene().CreateObject("car");
    o.transform().position({std::sin(i * 1.3f) * 20, 0, std::cos(i * 1.3f) * 20});
    auto& s = o.AddComponent<tv::AudioSource>();
    s.clip = wind;
    s.loop = true;
    s.spatial = i % 2 == 0;
    s.pitch = 0.8f + 0.01f * i;
  }
  engine.Step(1.0f / 60);
  std::vector<float> mix(2 * 800);  // one 60 Hz frame of 48 kHz stereo
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) {
      engine.Step(1.0f / 60);
      audio.RenderLoopback(mix);
    }
    benchmark::DoNotOptimize(mix.data());
  }
  state.SetItemsProcessed(state.iterations() * 48000);
}
BENCHMARK(BM_AudioMix)->Arg(1)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
