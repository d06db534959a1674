// The car's engine, gearbox and driven wheels as the rest of the game sees them, and
// the owner of the car's simulation (VehicleCore). The car controller steps it every
// physics step; the fields below are refreshed after each step, and the settable ones
// (automatic, transmission, nitro, the base limits) are read before it.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/VehicleCore.h"

namespace tv::vehicle {

class CarController;

class Drivetrain : public Component {
 public:
  Drivetrain();
  ~Drivetrain() override;

  // --- read by the game (refreshed every physics step) ---
  int gear = 2;                // gear index; below `neutral` is reverse
  int neutral = 1;             // index of neutral
  float rpm = 900;             // engine revolutions per minute
  float maxRPM = 7000;         // rpm, redline
  float shiftUpRPM = 6000;     // rpm at which the automatic shifts up
  float maxPower = 100;        // kW in force (base × nitroCof while nitro is set)
  float maxTorque = 200;       // N·m in force
  bool changingGear = false;   // a shift is in progress
  float currentspeed = 0;      // km/h, speed of the body
  float throttle = 0;          // 0..1, throttle the engine gets
  float velo = 0;              // m/s, body speed along its heading, signed
  float wheelTireVelo = 0;     // m/s, driven wheels' rim speed, signed

  // --- set by the game ---
  float baseMaxPower = 100;    // kW, 1..2000
  float baseMaxTorque = 200;   // N·m, 1..5000
  bool automatic = true;       // the gearbox shifts by itself
  int transmission = 0;        // driven wheels: 0 rear, 1 front, 2 all; takes effect through ApplyTransmission()
  bool nitro = false;          // limits × nitroCof while set
  float nitroCof = 1.3f;       // 1..3; default 1.3

  // Makes `transmission` the driven wheels (an unknown value keeps the current ones).
  void ApplyTransmission();
  DriveLayout layout() const { return layout_; }

  // The ground test: at least one wheel touches the road.
  bool OnGround() const;

  // Rebuilds the car from settings (a new car, or the garage's tuning); resets its state.
  void Configure(const CarSettings& settings);
  const CarSettings& settings() const { return core_->settings(); }
  VehicleCore& core() { return *core_; }
  const VehicleCore& core() const { return *core_; }
  // The controller that steps this car (the first enabled one on the object).
  CarController* controller() const;

  // Copies the simulation's results into the fields above.
  void PullState();

 private:
  std::unique_ptr<VehicleCore> core_;
  DriveLayout layout_ = DriveLayout::Rear;
};

}  // namespace tv::vehicle
