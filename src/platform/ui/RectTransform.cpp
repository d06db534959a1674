/*
 * Computes where an interface element lies from its anchors, pivot and size, in canvas units and
 * in screen pixels. A rect is found by recursion up the ancestors until a root canvas or the bare
 * screen ends it. Nothing is cached, so each query sees the current fields and costs more the
 * deeper the element sits.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace tv {

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float RectTransform::scaleFactor() const {
  const Canvas* c = canvas();
  return c ? c->effectiveScale() : 1.0f;
}

// The anchors mark a span of the parent, sizeDelta is added to its size, and the pivot is the
// point that gets placed. In a 200 x 100 parent with anchors and pivot at 0.5, size 40 x 20 and
// position (10, 0), the pivot lands at (110, 50) and the rect is (90, 40, 40, 20).
Rect RectTransform::Layout(const RectTransform& rt, const Rect& parent) {
  const Vector2 lo{parent.x + rt.anchorMin.x * parent.width, parent.y + rt.anchorMin.y * parent.height};
  const Vector2 hi{parent.x + rt.anchorMax.x * parent.width, parent.y + rt.anchorMax.y * parent.height};
  const Vector2 span = hi - lo;
  const Vector2 size = span + rt.sizeDelta;
  const Vector2 pivotAt{lo.x + span.x * rt.pivot.x + rt.anchoredPosition.x,
                        lo.y + span.y * rt.pivot.y + rt.anchoredPosition.y};
  return Rect(pivotAt.x - size.x * rt.pivot.x, pivotAt.y - size.y * rt.pivot.y, size.x, size.y);
}

Rect RectTransform::ParentRect() const {
  // The nearest laid-out ancestor, as the canvas's walk sees it.
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (const RectTransform* parentRt = p->gameObject().GetComponent<RectTransform>()) return parentRt->canvasRect();
  // None: the screen in canvas units.
  const float s = scaleFactor();
  const Input& in = engine().input();
  return Rect(0, 0, in.screenWidth() / s, in.screenHeight() / s);
}

// A root canvas ignores its own anchors and covers the screen in canvas units: 1920 px at scale 2
// is 960 wide.
Rect RectTransform::canvasRect() const {
  if (gameObject().GetComponent<Canvas>()) {
    const float s = scaleFactor();
    const Input& in = engine().input();
    // A canvas under another canvas lays out like any element; a root one is the screen.
    const Transform* p = transform().parent();
    if (!p || !p->gameObject().GetComponentInParent<Canvas>())
      return Rect(0, 0, in.screenWidth() / s, in.screenHeight() / s);
  }
  return Layout(*this, ParentRect());
}

Rect RectTransform::screenRect() const {
  const Rect r = canvasRect();
  const float s = scaleFactor();
  return Rect(r.x * s, r.y * s, r.width * s, r.height * s);
}

Vector2 RectTransform::pivotScreenPosition() const {
  const Rect r = screenRect();
  return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

// Distance from the parent's pivot to this one in canvas units. When the direct parent has no
// RectTransform, it is measured from the lower left corner of ParentRect.
Vector2 RectTransform::localPosition() const {
  const Rect parent = ParentRect();
  const Rect own = canvasRect();
  const Transform* p = transform().parent();
  const RectTransform* parentRt = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
  const Vector2 parentPivot = parentRt ? Vector2{parent.x + parent.width * parentRt->pivot.x,
                                                 parent.y + parent.height * parentRt->pivot.y}
                                       : Vector2{parent.x, parent.y};
  return Vector2{own.x + own.width * pivot.x, own.y + own.height * pivot.y} - parentPivot;
}

void RectTransform::SetLocalPosition(Vector2 p) {
  // Moving the pivot by d moves the anchored position by d.
  anchoredPosition += p - localPosition();
}

}  // namespace tv
