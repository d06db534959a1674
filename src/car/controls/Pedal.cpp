#include "car/controls/Pedal.h"

#include "car/MobileCarController.h"
#include "car/controls/ControlTarget.h"
#include "car/controls/PedalRules.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "run/SettingKeys.h"

namespace tv {

void Pedal::Start() {
  // Both pedals follow the one key.
  sliderMode() = Read(prefs(), setting::SliderThrottle) != 0;
  if (sliderMode() && slider) {
    // The pedal drives its slider itself; the slider's own pointer handling stays out.
    slider->interactable(false);
    slider->transition = Selectable::Transition::None;
    Show(0);
  }
}

float Pedal::ValueAt(float y) const {
  // The pedal's own rect, in screen pixels like the pointer.
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  return pedal::SliderValue(rt->screenRect().height, rt->pivotScreenPosition().y, y);
}

void Pedal::Show(float v) {
  if (slider) {
    slider->value(v);
    if (slider->fillRect)
      if (Graphic* fill = slider->fillRect->GetComponent<Graphic>()) fill->color = pedal::FillTint(fullColor(), v);
  }
  sharedValue() = slider ? slider->value() : v;
}

void Pedal::OnPointerDown(PointerEvent& e) {
  if (sliderMode()) {
    Show(ValueAt(e.position.y));
    hasTouch = true;
    idTouch = e.pointerId;
    touch.fingerId = e.pointerId;
    touch.position = e.position;
    touch.deltaPosition = e.delta;
    touch.phase = TouchPhase::Began;
    return;
  }
  if (MobileCarController* c = CarControllerFor(*this, selectedGameCar, warned_)) {
    SetHeld(*c, true);
    held_ = true;
  }
}

void Pedal::Update() {
  if (!sliderMode() || !hasTouch) return;
  const std::optional<Touch> t = input().FindPointer(idTouch);
  if (!t) {
    Release();  // the finger is gone without its up reaching us
    return;
  }
  touch = *t;
  Show(ValueAt(t->position.y));
}

void Pedal::Release() {
  Show(0);  // the fill drops and clears
  sharedValue() = 0;
  hasTouch = false;
}

void Pedal::OnPointerUp(PointerEvent&) {
  if (sliderMode()) {
    Release();
    return;
  }
  if (MobileCarController* c = CarControllerFor(*this, selectedGameCar, warned_)) SetHeld(*c, false);
  held_ = false;
}

void Pedal::OnDisable() {
  // A hidden pedal never hears its up: let go rather than hold the car's pedal down.
  if (hasTouch) Release();
  if (held_)
    if (MobileCarController* c = CarControllerOf(selectedGameCar)) SetHeld(*c, false);
  held_ = false;
}

}  // namespace tv
