// What the two pedals share. As a slider, a pedal follows the finger that pressed
// it (by pointer id, so other fingers on other controls do not move it) every
// frame, copies the value into its static and tints the slider's fill; released, it
// drops to 0. As a button it holds the controller's throttle (brake) flag while a
// pointer is down on it.
#pragma once

#include "platform/base/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvent.h"

namespace tv {

class MobileCarController;
class Slider;
class PlayerRun;

class Pedal : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<PlayerRun> selectedGameCar;  // the run controller, whose car takes the input
  Ref<Slider> slider;                    // the pedal's slider; its fill image is tinted
  int idTouch = 0;                       // pointer id of the touch holding the slider
  Touch touch;                           // last state of that touch
  bool hasTouch = false;                 // a touch holds the slider

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;

 protected:
  virtual bool& sliderMode() = 0;        // sliderThrottle / sliderBrake
  virtual float& sharedValue() = 0;      // the static the controller reads
  virtual Color fullColor() const = 0;   // the fill's tint at value 1
  virtual void SetHeld(MobileCarController& c, bool held) = 0;

 private:
  // The slider value for a finger at screen height y, by this pedal's rect.
  float ValueAt(float y) const;
  void Show(float v);
  void Release();
  bool warned_ = false;
  bool held_ = false;  // button mode: this pedal set the controller's flag
};

}  // namespace tv
