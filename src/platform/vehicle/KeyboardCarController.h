// Driving from the keyboard: up/W throttle, down/S brake, left/A and right/D steer,
// space the handbrake, left shift or E shifts up, left control or Q shifts down
// (manual gearbox). A game that lets the player choose the keys overrides Amount and
// Pressed. Its aid flags are its own (the run start sets them with the touch
// controller's).
#pragma once

#include "platform/vehicle/CarController.h"

namespace tv::vehicle {

class KeyboardCarController : public CarController {
 public:
  void GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput, float& clutchInput,
                bool& startEngine, int& targetGear) override;
  void Update() override;

 protected:
  enum class Control { Throttle, Brake, SteerLeft, SteerRight, Handbrake, ShiftUp, ShiftDown };
  // 0..1: how far `control` is worked now (a key gives 1).
  virtual float Amount(Control control) const;
  // Whether `control` was pressed this frame.
  virtual bool Pressed(Control control) const;

 private:
  int pendingShift_ = 0;  // shift pressed since the last physics step: +1, −1 or 0
};

}  // namespace tv::vehicle
