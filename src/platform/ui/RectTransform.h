// Where an interface element sits: a rectangle laid out inside its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta. Units are
// canvas units (screen pixels divided by the canvas scale factor); screen values
// are in pixels with the origin at the bottom-left, y up, like pointer positions.
//
//   anchors min = max: a fixed-size box whose pivot sits anchoredPosition away
//                      from the anchor point;
//   anchors apart:     the box stretches with the parent; sizeDelta is added to
//                      the anchored span (negative insets it).
//
// The object that carries the Canvas covers the whole screen whatever its fields say.
// Rectangles are axis-aligned: the transform's rotation and scale are not used.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace tv {

class Canvas;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};       // 0..1 of the parent's rect, default centre
  Vector2 anchorMax{0.5f, 0.5f};       // 0..1 of the parent's rect, default centre
  Vector2 pivot{0.5f, 0.5f};           // 0..1 of the own rect, default centre
  Vector2 anchoredPosition{0, 0};      // canvas units, pivot from the anchors' reference point
  Vector2 sizeDelta{100, 100};         // canvas units, added to the anchored span

  // The rect in canvas units, origin at the canvas's bottom-left corner.
  Rect canvasRect() const;
  // The rect in screen pixels.
  Rect screenRect() const;
  // The rect inside a parent rect given in canvas units (for walks that carry it down).
  Rect CanvasRectIn(const Rect& parentCanvasRect) const { return Layout(*this, parentCanvasRect); }
  // The pivot in screen pixels (what the game calls the element's screen position).
  Vector2 pivotScreenPosition() const;
  // Pixels per canvas unit of the canvas above (1 without one).
  float scaleFactor() const;
  // The canvas this element belongs to (the nearest one at or above it).
  Canvas* canvas() const;

  // The pivot relative to the parent's pivot, canvas units (the element's local position).
  Vector2 localPosition() const;
  void SetLocalPosition(Vector2 p);

  // Convenience for code that builds interfaces.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch() {  // fill the parent exactly
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

 private:
  // The parent's rect in canvas units, and this element's rect inside it.
  Rect ParentRect() const;
  static Rect Layout(const RectTransform& rt, const Rect& parent);
};

}  // namespace tv
