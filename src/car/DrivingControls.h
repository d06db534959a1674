// The on-screen driving controls as the car's input reads them. Each is a component on
// an interface element and reacts to a pointer going down on it and to that pointer
// going up (the event system's events): it writes the touch controller's held flags,
// reached through the run controller's car (`selectedGameCar`). The pedal sliders'
// values are shared statics; the pedals' pointer handling is in controls/Pedal.h.
#pragma once

#include "car/controls/Pedal.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class MobileCarController;
class PlayerRun;

class Throttle : public Pedal {
 public:
  static float throttleSliderValue;  // 0..1, the throttle slider's value; 0 when released
  bool sliderThrottle = false;       // this pedal works as a slider

 protected:
  bool& sliderMode() override { return sliderThrottle; }
  float& sharedValue() override { return throttleSliderValue; }
  Color fullColor() const override;  // green
  void SetHeld(MobileCarController& c, bool held) override;
};

class Brake : public Pedal {
 public:
  static float brakeSliderValue;     // 0..1, the brake slider's value; 0 when released
  bool sliderBrake = false;          // this pedal works as a slider

 protected:
  bool& sliderMode() override { return sliderBrake; }
  float& sharedValue() override { return brakeSliderValue; }
  Color fullColor() const override;  // red
  void SetHeld(MobileCarController& c, bool held) override;
};

// Buttons that only switch a held flag (or a request) on the touch controller: down
// sets it, up clears it.
class HoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<PlayerRun> selectedGameCar;  // the run controller, whose car takes the input

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnDisable() override;

 protected:
  virtual void Apply(MobileCarController& c, bool down) = 0;

 private:
  bool warned_ = false;
  bool held_ = false;
};

class HandBrake : public HoldButton {
 protected:
  void Apply(MobileCarController& c, bool down) override;  // handbrakengui
};
class TurnLeft : public HoldButton {
 protected:
  void Apply(MobileCarController& c, bool down) override;  // steer −1, 0 on release
};
class TurnRight : public HoldButton {
 protected:
  void Apply(MobileCarController& c, bool down) override;  // steer +1, 0 on release
};
class GearUp : public HoldButton {
 protected:
  void Apply(MobileCarController& c, bool down) override;  // gearupgui
};
class GearDown : public HoldButton {
 protected:
  void Apply(MobileCarController& c, bool down) override;  // geardowngui
};

}  // namespace tv
