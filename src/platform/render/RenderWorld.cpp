/*
 * Keeps the frame in two backend steps: Render empties the interface list and has the 3D view
 * drawn, then AfterGUI presents, so interface geometry has to be added between the two. With no
 * backend, Render still clears the list and AfterGUI does nothing.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace tv {

bool RenderWorld::SaveScreenshot(const std::string& path) {
  if (!backend_) {
    Log::Warning("screenshot: no renderer in a headless run, nothing written to " + path);
    return false;
  }
  return backend_->SaveScreenshot(path);
}

std::vector<Camera*> RenderWorld::CamerasByDepth() const {
  std::vector<Camera*> out = cameras.items;
  // Stable, so cameras of equal depth keep the order they were enabled in.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

ColorGrade RenderWorld::BlendedGrade() const {
  ColorGrade g;
  float total = 0;
  ColorGrade sum{0, 0, 0, Color(0, 0, 0, 0), 0, 0};
  for (const PostProcessVolume* v : volumes.items) {
    const float w = std::clamp(v->weight, 0.0f, 1.0f);
    if (w <= 0) continue;
    total += w;
    sum.exposure += v->profile.exposure * w;
    sum.saturation += v->profile.saturation * w;
    sum.contrast += v->profile.contrast * w;
    sum.tint = sum.tint + v->profile.tint * w;
    sum.vignette += v->profile.vignette * w;
    sum.bloom += v->profile.bloom * w;
  }
  if (total <= 0) return g;
  // Weights below 1 in total leave the rest of the picture ungraded.
  const float rest = std::max(0.0f, 1.0f - total);
  // Above a total of 1 the sums become an average: two volumes of weight 1 give norm 0.5.
  // Saturation, contrast and tint are neutral at 1, so they take up the rest: saturation 2 at
  // weight 0.25 gives 0.5 + 0.75 = 1.25.
  const float norm = 1.0f / std::max(total, 1.0f);
  g.exposure = sum.exposure * norm;
  g.saturation = (sum.saturation + rest) * norm;
  g.contrast = (sum.contrast + rest) * norm;
  g.tint = (sum.tint + Color::white() * rest) * norm;
  g.vignette = sum.vignette * norm;
  g.bloom = sum.bloom * norm;
  return g;
}

void RenderWorld::Render() {
  ui_.Clear();
  if (backend_) backend_->DrawFrame(*this);
}

void RenderWorld::AfterGUI() {
  if (backend_) backend_->Present(*this);
}

RenderWorld& InstallRenderer(Engine& engine) {
  // A second call returns the installed world with its settings and backend kept.
  if (RenderWorld* existing = engine.service<RenderWorld>()) return *existing;
  return engine.AddOwnedSystem(std::make_unique<RenderWorld>(engine), 100);
}

}  // namespace tv
