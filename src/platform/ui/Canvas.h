// The root of a screen-space interface: every element below it (objects with a
// RectTransform) is laid out inside the screen and drawn in hierarchy order, parent
// before children, children in sibling order, so later elements cover earlier ones.
// Drawing happens in the interface system's Render hook (see UiSystem), after
// LateUpdate. A canvas below another canvas is drawn as part of its parent.
#pragma once

#include <functional>

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace tv {

class UiDrawList;
class Graphic;

class Canvas : public Component {
 public:
  float scaleFactor = 1.0f;  // screen pixels per canvas unit, > 0, default 1
  int sortingOrder = 0;      // root canvases draw in ascending order; higher is on top
  // Canvas units of the screen the interface was laid out for; when set (both > 0) the
  // scale follows the screen instead of `scaleFactor`: the largest that fits this
  // resolution inside the screen, so a layout made for it is never cut off and its
  // type grows with the screen.
  Vector2 referenceResolution{0, 0};

  // The scale factor of the root canvas above (the one in effect for this subtree).
  float effectiveScale() const;
  bool isRootCanvas() const;

  // The state a subtree inherits while it is walked (canvas groups and masks above).
  struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // px, when clipped
  };
  void Draw(UiDrawList& list) const;
  // Calls `hit` for every raycast target containing the point, bottom-most first.
  void CollectHits(Vector2 screenPoint, const std::function<void(Graphic&)>& hit) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Visit, class Push, class Pop>
  void WalkRoot(Visit& visit, Push& push, Pop& pop) const;
};

}  // namespace tv
