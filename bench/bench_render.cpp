// Renderer submission cost: the CPU time to turn a frame of 500 mesh draws into GL
// calls. Needs a display (a hidden window gives the context); without one the
// benchmark is skipped with a message. With a software driver the draw calls also
// run its vertex stage on this thread; GALLIUM_NOOP=true (Mesa's no-op driver)
// leaves only the renderer's and GL's own work.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "HiddenWindow.h"
#include "platform/window/Window.h"

namespace {

using namespace tv;

void BuildGrid(Scene& scene, int count) {
  // A few meshes and materials shared the way a street of cars and props shares them.
  const MeshPtr meshes[] = {Meshes::Box({1, 1, 1}, 2), Meshes::Sphere(0.5f, 8, 12), Meshes::Cylinder(0.4f, 1, 12)};
  std::vector<MaterialPtr> materials;
  for (int i = 0; i < 10; ++i) {
    auto m = std::make_shared<Material>(i == 9 ? "Transparent" : "Standard");
    m->color(Color(0.1f * static_cast<float>(i), 0.5f, 1 - 0.1f * static_cast<float>(i), i == 9 ? 0.5f : 1));
    materials.push_back(m);
  }
  for (int i = 0; i < count; ++i) {
    SceneObject& o = scene.CreateObject("Prop");
    o.transform().position({static_cast<float>(i % 25) * 2 - 24, static_cast<float>(i / 25 % 4) * 2,
                            10 + static_cast<float>(i / 100) * 3});
    o.AddComponent<MeshFilter>().sharedMesh = meshes[i % 3];
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.sharedMaterial(materials[static_cast<size_t>(i % 10)]);
    if (i % 50 == 0) {
      PropertyBlock b;
      b.SetColor("_Color", Color(1, 0, 0));
      r.SetPropertyBlock(b);
    }
  }
  SceneObject& cam = scene.CreateObject("Camera");
  cam.transform().position({0, 4, -20});
  cam.AddComponent<Camera>();
  SceneObject& sun = scene.CreateObject("Sun");
  sun.transform().eulerAngles({50, 30, 0});
  sun.AddComponent<Light>().type = LightType::Directional;
}

void BM_Submit500Draws(benchmark::State& state) {
  auto window = bench::OpenHiddenWindow(state);
  if (!window) return;
  std::string error;
  {
    Engine engine(SettingsStore::InMemory());
    RenderWorld& world = InstallRenderer(engine);
    auto gl = GlRenderer::Create(*window, &error);
    if (!gl) {
      state.SkipWithError(error.c_str());
      return;
    }
    GlRenderer* renderer = gl.get();
    renderer->swapOnPresent = false;
    world.SetBackend(std::move(gl));
    BuildGrid(engine.scene(), 500);
    engine.Step(1.0f / 60);  // uploads happen here, not in the timed frames
    glFinish();
    for (auto _ : state) {
      renderer->DrawFrame(world);
      state.PauseTiming();
      glFinish();  // the GPU's (here: the software rasteriser's) work is not submission
      state.ResumeTiming();
    }
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["culled"] = renderer->stats().culled;
  }
}
BENCHMARK(BM_Submit500Draws)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
