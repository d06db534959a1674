/*
 * Holds the interface registry and uses it for drawing and hit testing. Both walk the root
 * canvases in one order, back to front, so a later canvas paints over earlier ones and its hits
 * replace theirs.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace tv {

UiSystem::UiSystem(Engine& engine) : engine_(engine), fonts_(std::make_unique<FontCache>()) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Install(Engine& engine) {
  // Makes repeated calls harmless: components reach this through Of whenever they need the system.
  if (UiSystem* existing = engine.service<UiSystem>()) return *existing;
  InstallRenderer(engine);
  return engine.AddOwnedSystem(std::make_unique<UiSystem>(engine), kOrder);
}

UiSystem& UiSystem::Of(const Component& c) { return Install(c.engine()); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) roots.push_back(c);
  // The sort must be stable to keep enabling order among equals: orders 1, 0, 1 come out as
  // second, first, third.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

UiRaycastHit UiSystem::Raycast(Vector2 p) const {
  UiRaycastHit top;
  for (const Canvas* c : RootCanvases())
    c->CollectHits(p, [&](Graphic& g) {
      // Each hit overwrites the last, so the final one reported wins.
      top.graphic = &g;
      top.object = &g.gameObject();
    });
  return top;
}

void UiSystem::DrawCanvases(UiDrawList& list) const {
  for (const Canvas* c : RootCanvases()) c->Draw(list);
}

void UiSystem::Render() {
  if (RenderWorld* rw = engine_.service<RenderWorld>()) DrawCanvases(rw->ui());
}

}  // namespace tv
