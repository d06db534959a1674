// A controller that hands the car whatever was last set in `next`: for measurement
// programs, tests and scripted drivers that decide their inputs elsewhere.
#pragma once

#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCore.h"

namespace tv::vehicle {

class ScriptedCarController : public CarController {
 public:
  DriverInput next;

  void GetInput(float& throttleInput, float& brakeInput, float& steer, float& handbrakeInput, float& clutchInput,
                bool& startEngine, int& targetGear) override {
    throttleInput = next.throttle;
    brakeInput = next.brake;
    steer = next.steer;
    handbrakeInput = next.handbrake;
    clutchInput = next.clutch;
    startEngine = next.startEngine;
    if (next.targetGear >= 0) targetGear = next.targetGear;  // negative: keep the gearbox's choice
  }
};

}  // namespace tv::vehicle
