/*
 * Owns the car's simulation core and mirrors it in plain fields. Configure builds a new core,
 * copies limits and layout from the settings, then lets PullState overwrite the live values. The
 * constructor runs it with default settings, so the other methods can dereference core_ unchecked.
 */
#include "platform/vehicle/Drivetrain.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace tv::vehicle {

Drivetrain::Drivetrain() { Configure(CarSettings{}); }
Drivetrain::~Drivetrain() = default;

void Drivetrain::Configure(const CarSettings& s) {
  // Destroys the previous core, so references taken earlier from core() dangle.
  core_ = std::make_unique<VehicleCore>(s);
  neutral = s.gearbox.neutral;
  maxRPM = s.motor.maxRPM;
  shiftUpRPM = s.gearbox.shiftUpRPM;
  baseMaxPower = maxPower = s.motor.maxPower;
  baseMaxTorque = maxTorque = s.motor.maxTorque;
  automatic = s.automatic;
  nitroCof = s.drive.nitroCof;
  layout_ = s.drive.layout;
  transmission = static_cast<int>(layout_);
  PullState();
}

void Drivetrain::ApplyTransmission() {
  // Checked before the cast, which would accept other ints too. With 3, layout_ stays as it was
  // while transmission still reads 3.
  if (transmission < 0 || transmission > 2) {
    Log::Warning("transmission " + std::to_string(transmission) + " is not 0 (rear), 1 (front) or 2 (all); keeping the current wheels",
                 gameObject().name());
    return;
  }
  layout_ = static_cast<DriveLayout>(transmission);
}

bool Drivetrain::OnGround() const { return core_->OnGround(); }

CarController* Drivetrain::controller() const {
  for (CarController* c : gameObject().GetComponents<CarController>())
    if (c->enabled()) return c;
  return nullptr;
}

void Drivetrain::PullState() {
  const DrivetrainState& d = core_->drivetrain();
  gear = d.gear;
  rpm = d.rpm;
  maxPower = d.maxPower;
  maxTorque = d.maxTorque;
  changingGear = d.changingGear;
  currentspeed = d.currentspeed;
  throttle = d.throttle;
  velo = d.velo;
  wheelTireVelo = d.wheelTireVelo;
}

}  // namespace tv::vehicle
