// The interface toolkit's cost per frame: laying out and drawing a canvas, and
// raycasting pointers against it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// 20 panels of 9 images and a label each, 200 elements, three levels deep: a HUD-sized screen.
void BuildHud(tv::Engine& engine) {
  tv::Scene& s = engine.scene();
  tv::SceneObject& root = s.CreateObject("canvas");
  root.AddComponent<tv::RectTransform>();
  root.AddComponent<tv::Canvas>();
  // The 200 elements are 20 × (9 images + 1 label); the root and the panels themselves are not
  // counted.
  for (int p = 0; p < 20; ++p) {
    tv::SceneObject& panel = s.CreateObject("panel", &root.transform());
    tv::RectTransform& prt = panel.AddComponent<tv::RectTransform>();
    // Integer division picks the row: panel 7 is column 2, row 1, anchored at (0.4, 0.25). Both
    // anchors coincide, so sizeDelta is the panel's whole size, and the zero pivot puts its corner
    // on that point.
    prt.anchorMin = prt.anchorMax = {(p % 5) / 5.0f, (p / 5) / 4.0f};
    prt.pivot = {0, 0};
    prt.sizeDelta = {200, 150};
    for (int i = 0; i < 9; ++i) {
      tv::SceneObject& e = s.CreateObject("image", &panel.transform());
      tv::RectTransform& rt = e.AddComponent<tv::RectTransform>();
      // Each image spans one cell of a 3 × 3 grid: image 5 runs from (2/3, 1/3) to (1, 2/3). The
      // negative sizeDelta takes 4 off each side length, so a 66.7 × 50 cell holds a 62.7 × 46
      // image.
      rt.anchorMin = {(i % 3) / 3.0f, (i / 3) / 3.0f};
      rt.anchorMax = {(i % 3 + 1) / 3.0f, (i / 3 + 1) / 3.0f};
      rt.sizeDelta = {-4, -4};
      tv::Image& img = e.AddComponent<tv::Image>();
      // The middle cell of each panel is partly filled, so the drawing cost includes that image
      // type as well.
      if (i == 4) {
        img.type = tv::Image::Type::Filled;
        img.fillAmount = 0.6f;
      }
    }
    tv::SceneObject& label = s.CreateObject("label", &panel.transform());
    label.AddComponent<tv::RectTransform>().Stretch();
    label.AddComponent<tv::Text>().text = "Speed " + std::to_string(p * 10);
  }
}

void BM_UiCanvasDraw200(benchmark::State& state) {
  tv::Engine engine(tv::SettingsStore::InMemory());
  tv::UiSystem& ui = tv::UiSystem::Install(engine);
  BuildHud(engine);
  tv::UiDrawList list;
  ui.DrawCanvases(list);  // glyphs rasterised once
  for (auto _ : state) {
    // Without this the list would keep growing from round to round, and the vertex counter below
    // would no longer be that of one frame.
    list.Clear();
    ui.DrawCanvases(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.SetItemsProcessed(state.iterations() * 200);
  state.counters["vertices"] = static_cast<double>(list.vertices().size());
}
BENCHMARK(BM_UiCanvasDraw200)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast200(benchmark::State& state) {
  tv::Engine engine(tv::SettingsStore::InMemory());
  tv::UiSystem& ui = tv::UiSystem::Install(engine);
  BuildHud(engine);
  float x = 0;
  for (auto _ : state) {
    // The pointer sweeps right in steps of 7.3 and returns to 0 once past 1270, so the rays hit
    // varied places along one row.
    x = x > 1270 ? 0 : x + 7.3f;
    benchmark::DoNotOptimize(ui.Raycast({x, 300}));
  }
}
BENCHMARK(BM_UiRaycast200)->Unit(benchmark::kMicrosecond);

}  // namespace
