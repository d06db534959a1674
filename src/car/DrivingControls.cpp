// Defining the controls' virtuals here keeps their vtables, and with them the
// statics' registration, in this file.
#include "car/DrivingControls.h"

#include "car/MobileCarController.h"
#include "car/controls/ControlTarget.h"
#include "platform/base/StaticsRegistry.h"

namespace tv {

float Throttle::throttleSliderValue = 0;
float Brake::brakeSliderValue = 0;

TV_REGISTER_STATICS(Throttle, [] { Throttle::throttleSliderValue = 0; });
TV_REGISTER_STATICS(Brake, [] { Brake::brakeSliderValue = 0; });

Color Throttle::fullColor() const { return Color::green(); }
void Throttle::SetHeld(MobileCarController& c, bool held) { c.throttlengui = held; }
Color Brake::fullColor() const { return Color::red(); }
void Brake::SetHeld(MobileCarController& c, bool held) { c.brakengui = held; }

void HoldButton::OnPointerDown(PointerEvent&) {
  if (MobileCarController* c = CarControllerFor(*this, selectedGameCar, warned_)) {
    Apply(*c, true);
    held_ = true;
  }
}

void HoldButton::OnPointerUp(PointerEvent&) {
  if (MobileCarController* c = CarControllerFor(*this, selectedGameCar, warned_)) Apply(*c, false);
  held_ = false;
}

void HoldButton::OnDisable() {
  // Hidden while held, the button would never hear its up.
  if (held_)
    if (MobileCarController* c = CarControllerOf(selectedGameCar)) Apply(*c, false);
  held_ = false;
}

void HandBrake::Apply(MobileCarController& c, bool down) { c.handbrakengui = down; }
// Releasing either steering button centres the steering, even if the other is held.
void TurnLeft::Apply(MobileCarController& c, bool down) { c.steer = down ? -1.0f : 0.0f; }
void TurnRight::Apply(MobileCarController& c, bool down) { c.steer = down ? 1.0f : 0.0f; }
void GearUp::Apply(MobileCarController& c, bool down) { c.gearupgui = down; }
void GearDown::Apply(MobileCarController& c, bool down) { c.geardowngui = down; }

}  // namespace tv
