// A value between minValue and maxValue, set by pressing and dragging along the
// slider (at once, without a drag threshold) or from code. The fill rect stretches
// from the start to the value; the handle rect sits at the value. Both are laid
// out in their parent's rect (the fill area and the handle area).
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;      // values snap to integers
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float minValue, float maxValue);  // keeps the value inside
  float normalizedValue() const;
  void normalizedValue(float t);

  // The value a pointer at `screenPoint` stands for (exposed for controls built on it).
  float ValueAt(Vector2 screenPoint) const;

  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnInitializePotentialDrag(PointerEvent& e) override { e.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float min_ = 0, max_ = 1;  // range, min <= max
  float value_ = 0;
};

}  // namespace tv
