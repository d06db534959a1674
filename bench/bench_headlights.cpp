// What the player's headlight beams cost a daytime frame: a traffic run on the highway
// at noon, drawn at 1280x720 from the chase view, every frame drawn once with the
// beams off (as by day) and once lit (as they were always before), in turn, so that a
// busy machine slows both alike. The counters are the median milliseconds of each,
// the GPU's (here the software rasteriser's) work included. Needs a display
// (xvfb-run); without one the benchmark is skipped with a message.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "car/lights/PlayerLight.h"
#include "flow/MenuFlow.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/UiSystem.h"
#include "HiddenWindow.h"
#include "platform/window/Window.h"
#include "run/RunLinks.h"
#include "scene/game/GameScene.h"

namespace {

using namespace tv;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_DaytimeFrameBeamsOffVsLit(benchmark::State& state) {
  auto window = bench::OpenHiddenWindow(state);
  if (!window) return;
  std::string error;
  {
    Engine engine(SettingsStore::InMemory());
    InstallPhysics(engine);
    InstallAudio(engine, AudioBackendKind::Null);
    UiSystem::Install(engine);
    RenderWorld& world = InstallRenderer(engine);
    auto gl = GlRenderer::Create(*window, &error);
    if (!gl) {
      state.SkipWithError(error.c_str());
      return;
    }
    GlRenderer* renderer = gl.get();
    renderer->swapOnPresent = false;
    world.SetBackend(std::move(gl));
    window->ReportScreen(engine);
    // A returning player at noon on the highway, seen from behind the car.
    SettingsStore& prefs = engine.prefs();
    for (const char* key : {"veryfirstlaunch", "GDPR_WINDOW_WAS_SHOWN", "FirstStart"}) prefs.SetInt(key, 1);
    prefs.SetInt("FirstStreetRacing", 3);
    prefs.SetInt("graphics", 1);
    prefs.SetInt("track", 0);
    prefs.SetInt("camera", 1);
    prefs.SetFloat("gametime", 450);
    engine.SetSceneBuilder([](Scene& s) { scene::BuildGameScene(s, {TREVOLANT_DATA_DIR}); });
    engine.LoadSceneNow();
    engine.Step(1.0f / 60);
    auto* links = engine.scene().FindObjectOfType<scene::GameSceneLinks>();
    if (!links) {
      state.SkipWithError("the game scene has no links");
      return;
    }
    links->modes->SelectTrafficMode();
    links->PressStart();
    for (int i = 0; i < 150; ++i) engine.Step(1.0f / 60);  // past the opening fade
    Ref<SceneObject> car = RunLinks::SelectedCar();
    PlayerLight* lights = car ? car->GetComponent<PlayerLight>() : nullptr;
    if (!lights) {
      state.SkipWithError("no player car with lights in the run");
      return;
    }
    std::vector<double> off, lit;
    int lampsOff = 0, lampsLit = 0;
    for (auto _ : state) {
      engine.Step(1.0f / 60);  // the run goes on; its own frame is not timed
      glFinish();
      for (bool on : {false, true}) {
        if (on)
          lights->EnableLights();
        else
          lights->DisableLights();
        const auto start = Clock::now();
        renderer->DrawFrame(world);
        glFinish();
        (on ? lit : off).push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        (on ? lampsLit : lampsOff) = renderer->stats().pointLights;
      }
      lights->DisableLights();  // noon: the run's own state
    }
    state.counters["off_ms"] = Median(off);
    state.counters["lit_ms"] = Median(lit);
    state.counters["lamps_off"] = lampsOff;
    state.counters["lamps_lit"] = lampsLit;
  }
}
BENCHMARK(BM_DaytimeFrameBeamsOffVsLit)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

}  // namespace
