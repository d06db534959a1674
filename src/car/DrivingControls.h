// The on-screen driving controls as the car's input reads them. Each is a component on
// an interface element; the pointer handling (press, release, slider drag, fill tint)
// is added by the interface code, which writes these fields and the touch controller's
// held flags. The pedal sliders' values are shared statics.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace tv {

class Throttle : public Component {
 public:
  static float throttleSliderValue;  // 0..1, the throttle slider's value; 0 when released
  bool sliderThrottle = false;       // this pedal works as a slider
  int idTouch = 0;                   // pointer id of the touch holding the slider
  Touch touch;                       // last state of that touch
  bool hasTouch = false;             // a touch holds the slider
};

class Brake : public Component {
 public:
  static float brakeSliderValue;     // 0..1, the brake slider's value; 0 when released
  bool sliderBrake = false;
  int idTouch = 0;
  Touch touch;
  bool hasTouch = false;
};

// Buttons that only switch a held flag (or a request) on the touch controller.
class HandBrake : public Component {};
class TurnLeft : public Component {};
class TurnRight : public Component {};
class GearUp : public Component {};
class GearDown : public Component {};

}  // namespace tv
