#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tv {

namespace {

// The state below `o` once its own group and mask are applied.
Canvas::WalkState Enter(const SceneObject& o, Canvas::WalkState s) {
  for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    s.alpha *= Mathf::Clamp01(g->alpha);
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

const RectMask* MaskOn(const SceneObject& o) {
  const RectMask* m = o.GetComponent<RectMask>();
  return m && m->enabled() ? m : nullptr;
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::fmax(a.xMin(), b.xMin()), y0 = std::fmax(a.yMin(), b.yMin());
  const float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
  return Rect(x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0));
}

// Walks the subtree in drawing order; `visit` sees each enabled graphic and its rect.
template <class Visit, class Push, class Pop>
void Walk(const SceneObject& o, Canvas::WalkState s, Visit& visit, Push& push, Pop& pop) {
  if (!o.activeInHierarchy()) return;
  s = Enter(o, s);
  const RectTransform* rt = o.GetComponent<RectTransform>();
  if (rt) {
    const Rect r = rt->screenRect();
    for (const Graphic* g : o.GetComponents<Graphic>())
      if (g->enabled()) visit(*g, r, s);
  }
  const RectMask* mask = rt ? MaskOn(o) : nullptr;
  if (mask) {
    const Rect r = rt->screenRect();
    s.clip = s.clipped ? Intersect(s.clip, r) : r;
    s.clipped = true;
    push(s.clip);
  }
  for (const Transform* child : o.transform().children()) Walk(child->gameObject(), s, visit, push, pop);
  if (mask) pop();
}

}  // namespace

float Canvas::effectiveScale() const {
  const Canvas* root = this;
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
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
  Walk(gameObject(), WalkState{}, visit, push, pop);
}

void Canvas::CollectHits(Vector2 p, const std::function<void(Graphic&)>& hit) const {
  auto visit = [&](const Graphic& g, const Rect& r, const WalkState& s) {
    if (!g.raycastTarget || !s.blocksRaycasts) return;
    if (s.clipped && !s.clip.Contains(p)) return;
    if (g.HitTest(r, p)) hit(const_cast<Graphic&>(g));
  };
  auto push = [](const Rect&) {};
  auto pop = [] {};
  Walk(gameObject(), WalkState{}, visit, push, pop);
}

void Canvas::OnEnable() { UiSystem::Of(*this).Add(this); }
void Canvas::OnDisable() {
  if (UiSystem* ui = engine().service<UiSystem>()) ui->Remove(this);
}

}  // namespace tv
