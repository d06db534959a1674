/*
 * Walks the interface tree below a canvas, for drawing and for pointer hits alike, so both use the
 * same layout, order and clips. Walk passes the inherited state down and hands each enabled
 * graphic to a visitor: Draw's fills the draw list, CollectHits' tests a point. Layout is done in
 * canvas units and multiplied by the root's scale to give pixels. No layout is kept between walks.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tv {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::fmax(a.xMin(), b.xMin()), y0 = std::fmax(a.yMin(), b.yMin());
  const float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
  // Rects that do not meet get size zero, not a negative one: spans 0..10 and 20..30 give x0 = 20
  // and x1 = 10, so width 0.
  return Rect(x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0));
}

// Walks the subtree in drawing order, carrying the parent's rect (canvas units) down
// so each element is laid out once; `visit` sees each enabled graphic and its rect (px).
template <class Visit, class Push, class Pop>
void Walk(const SceneObject& o, Canvas::WalkState s, const Rect& parentRect, float scale, bool isRoot, Visit& visit,
          Push& push, Pop& pop) {
  if (!o.activeInHierarchy()) return;
  const RectTransform* rt = nullptr;
  const RectMask* mask = nullptr;
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (!rt) rt = dynamic_cast<const RectTransform*>(c.get());
    if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
      // s is this call's own copy, so the group reaches this object and its descendants but not
      // its siblings. A 0.5 group inside a 0.5 group gives 0.25.
      s.alpha *= Mathf::Clamp01(g->alpha);
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    if (!mask) mask = dynamic_cast<const RectMask*>(c.get());
  }
  // The root canvas covers the screen; elements without a rect share their parent's.
  const Rect own = isRoot ? parentRect : rt ? rt->CanvasRectIn(parentRect) : parentRect;
  const Rect px(own.x * scale, own.y * scale, own.width * scale, own.height * scale);
  if (rt)
    for (const auto& c : o.components())
      if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) visit(*g, px, s);
  // Done after the object's own graphics were visited, so a mask clips only what lies below it.
  // The clip pushed is already intersected with the masks above, and each push is matched by the
  // pop after the children.
  if (mask && rt) {
    s.clip = s.clipped ? Intersect(s.clip, px) : px;
    s.clipped = true;
    push(s.clip);
  }
  for (const Transform* child : o.transform().children())
    Walk(child->gameObject(), s, own, scale, false, visit, push, pop);
  if (mask && rt) pop();
}

}  // namespace

template <class Visit, class Push, class Pop>
void Canvas::WalkRoot(Visit& visit, Push& push, Pop& pop) const {
  const float scale = effectiveScale();
  const Input& in = engine().input();
  // Dividing by the scale gives the screen's size in canvas units: 1920 pixels at scale 2 are 960
  // units, which Walk multiplies back to 1920.
  const Rect screen(0, 0, in.screenWidth() / scale, in.screenHeight() / scale);
  Walk(gameObject(), WalkState{}, screen, scale, true, visit, push, pop);
}

float Canvas::effectiveScale() const {
  const Canvas* root = this;
  // Climbs to the top without stopping at the first canvas found, so the outermost one decides the
  // scale.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  if (root->referenceResolution.x > 0 && root->referenceResolution.y > 0) {
    const Input& in = engine().input();
    // The smaller ratio fits both axes: a reference of 800 x 600 on a 1600 x 900 screen gives
    // min(2, 1.5) = 1.5. A screen of size zero gives 0 and falls through to scaleFactor.
    const float fit = std::fmin(static_cast<float>(in.screenWidth()) / root->referenceResolution.x,
                                static_cast<float>(in.screenHeight()) / root->referenceResolution.y);
    if (fit > 0 && std::isfinite(fit)) return fit;
  }
  return root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

void Canvas::Draw(UiDrawList& list) const {
  auto visit = [&](const Graphic& g, const Rect& r, const WalkState& s) {
    Color c = g.color * g.tint;
    c.a *= s.alpha;
    if (c.a <= 0) return;  // fully transparent: nothing to draw
    g.Populate(list, r, c);
  };
  auto push = [&](const Rect& clip) { list.PushClip(clip); };
  auto pop = [&] { list.PopClip(); };
  WalkRoot(visit, push, pop);
}

void Canvas::CollectHits(Vector2 p, const std::function<void(Graphic&)>& hit) const {
  auto visit = [&](const Graphic& g, const Rect& r, const WalkState& s) {
    if (!g.raycastTarget || !s.blocksRaycasts) return;
    if (s.clipped && !s.clip.Contains(p)) return;
    if (g.HitTest(r, p)) hit(const_cast<Graphic&>(g));
  };
  auto push = [](const Rect&) {};
  auto pop = [] {};
  WalkRoot(visit, push, pop);
}

void Canvas::OnEnable() { UiSystem::Of(*this).Add(this); }
void Canvas::OnDisable() {
  if (UiSystem* ui = engine().service<UiSystem>()) ui->Remove(this);
}

}  // namespace tv
