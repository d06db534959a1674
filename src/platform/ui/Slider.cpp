/*
 * Turns pointer positions into a value, and the value into anchors for the fill and handle rects.
 * Presses and drags go through ValueAt and then Set, which clamps, snaps, moves the visuals and
 * notifies last, so listeners see a slider that is already up to date.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace tv {

void Slider::SetRange(float minValue, float maxValue) {
  if (maxValue < minValue) std::swap(minValue, maxValue);
  min_ = minValue;
  max_ = maxValue;
  // Pulls the value into the new range and redraws; listeners hear of it only if the value moved.
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (max_ - min_ <= 0) return 0;
  return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::normalizedValue(float t) { value(min_ + (max_ - min_) * Mathf::Clamp01(t)); }

void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) v = min_;
  v = Mathf::Clamp(v, min_, max_);
  if (wholeNumbers) v = Mathf::Round(v);
  // Rounding can step outside a fractional range: with 0 to 2.6, 2.6 rounds to 3 and comes back to
  // 2.6.
  v = Mathf::Clamp(v, min_, max_);
  const bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, since a new range moves the handle: value 1 sits at the end
  // of 0..1 but at a tenth of 0..10.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis = vertical() ? 1 : 0;
  if (fillRect) {
    Vector2 lo{0, 0}, hi{1, 1};
    if (reversed())
      lo[axis] = 1 - t;
    else
      hi[axis] = t;
    fillRect->anchorMin = lo;
    fillRect->anchorMax = hi;
  }
  if (handleRect) {
    Vector2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = reversed() ? 1 - t : t;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

float Slider::ValueAt(Vector2 p) const {
  // The area the handle (or else the fill, or else the slider) moves in.
  const RectTransform* area = nullptr;
  // Anchors are fractions of the parent's rect, so the pointer is measured in that same rect.
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
    if (*part && (*part)->transform().parent()) {
      area = (*part)->transform().parent()->gameObject().GetComponent<RectTransform>();
      if (area) break;
    }
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return value_;
  const Rect r = area->screenRect();
  const int axis = vertical() ? 1 : 0;
  const float length = axis ? r.height : r.width;
  if (length <= 0) return value_;
  float t = ((axis ? p.y - r.y : p.x - r.x)) / length;
  t = Mathf::Clamp01(t);
  // Right to left, 50 px into a 200 px area gives 0.25, flipped to 0.75; on a 0..10 range that is
  // 7.5.
  if (reversed()) t = 1 - t;
  return min_ + (max_ - min_) * t;
}

void Slider::OnPointerDown(PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  value(ValueAt(e.position));
}

void Slider::OnDrag(PointerEvent& e) {
  if (!IsInteractable()) return;
  value(ValueAt(e.position));
}

}  // namespace tv
