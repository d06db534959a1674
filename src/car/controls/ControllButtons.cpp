/*
 * Lays out the driving controls from the stored settings each time the interface is enabled.
 * DecideControls works out the whole layout from plain numbers without touching the scene;
 * OnEnable then applies it through Show and MoveX, which skip empty references and unset values.
 */
#include "car/controls/ControllButtons.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "run/Progress.h"
#include "run/SettingKeys.h"

namespace tv {

namespace {

constexpr float kSlowMotionLeftX = 164;    // room for the shift buttons
constexpr float kSlowMotionRightX = -164;  // room for the nitro button

void Show(const Ref<SceneObject>& o, std::optional<bool> on) {
  if (o && on) o->SetActive(*on);
}

// Moves the object's local x, keeping y (and z).
void MoveX(const Ref<SceneObject>& o, std::optional<float> x) {
  if (!o || !x) return;
  // A RectTransform is moved through its own two-dimensional position; other objects use the plain
  // transform.
  if (RectTransform* rt = o->GetComponent<RectTransform>()) {
    Vector2 p = rt->localPosition();
    p.x = *x;
    rt->SetLocalPosition(p);
    return;
  }
  Vector3 p = o->transform().localPosition();
  p.x = *x;
  o->transform().localPosition(p);
}

}  // namespace

// The steering setting outranks the gear setting: transmission 1 with controls 0 reaches the last
// branch, which hides the shift buttons. Values that match no branch leave the first four objects
// as they are.
ControlsLayout DecideControls(int transmission, int controls, int sliderThrottle, int nitro) {
  ControlsLayout l;
  if (transmission == 1 && controls == 1) {  // manual gears with tilt
    l.slowmotionleft = true;
    l.slowmotionleftX = kSlowMotionLeftX;
    l.slowmotionright = false;
    l.transmission = true;
    l.controls = false;
  } else if (transmission == 0 && controls == 1) {  // automatic with tilt
    // No x is set here because the shift buttons are hidden, so the left button stays where it is.
    l.transmission = false;
    l.slowmotionleft = true;
    l.slowmotionright = false;
    l.controls = false;
  } else if (controls == 0) {  // button steering
    l.controls = true;
    l.transmission = false;
    l.slowmotionleft = false;
    l.slowmotionright = true;
  }
  l.throttleSlider = l.brakeSlider = sliderThrottle == 1;
  // The pedal buttons show in slider mode too; only the sliders depend on the setting.
  l.throttleButton = l.brakeButton = true;
  if (nitro == 1) l.slowmotionrightX = kSlowMotionRightX;
  return l;
}

void ControllButtons::OnEnable() {
  SettingsStore& p = prefs();
  const ControlsLayout l =
      DecideControls(Read(p, setting::Transmission), Read(p, setting::Controls), Read(p, setting::SliderThrottle),
                     Read(p, progress::Nitro));
  Show(slowmotionleft, l.slowmotionleft);
  MoveX(slowmotionleft, l.slowmotionleftX);
  Show(slowmotionright, l.slowmotionright);
  Show(transmission, l.transmission);
  Show(controls, l.controls);
  Show(throttleSlider, l.throttleSlider);
  Show(brakeSlider, l.brakeSlider);
  Show(throttleButton, l.throttleButton);
  Show(brakeButton, l.brakeButton);
  MoveX(slowmotionright, l.slowmotionrightX);
}

}  // namespace tv
