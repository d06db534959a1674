// Something a canvas draws: a colour, whether pointers can hit it, and the geometry
// it appends to the interface list. The final colour is colour × the control tint
// (set by a Selectable for its states) × the alpha of the canvas groups above.
#pragma once

#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace tv {

class UiDrawList;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::white();  // 0..1 per channel, default white
  bool raycastTarget = true;     // pointers can hit this graphic
  // Multiplied in by controls for their normal/highlighted/pressed/disabled look.
  Color tint = Color::white();
  // A ring round the graphic's shape, set by controls while they hold the keyboard or
  // gamepad focus: its width as a share of the shorter side (0 none), and its colour.
  float outline = 0;
  Color outlineColor = Color::white();

  RectTransform* rectTransform() const;
  // Appends the geometry for the screen rect `r` with the final colour `c`.
  virtual void Populate(UiDrawList& list, const Rect& r, Color c) const = 0;
  // The pointer hit test; by default the rect.
  virtual bool HitTest(const Rect& r, Vector2 screenPoint) const { return r.Contains(screenPoint); }
};

}  // namespace tv
