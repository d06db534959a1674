// The car as a simulation, without any scene objects: raycast wheels on spring-damper
// suspension, combined-slip tyres, engine, clutch, gearbox and differential, brakes
// with the driving aids, aerodynamic drag, and the arcade assistant. Each physics step
// it reads the body's motion, casts the wheels onto the road and adds forces to the
// body; the body's own integrator (the physics world, or FreeBody) then moves it.
//
//   VehicleCore car(settings);
//   car.Step(dt, input, flags, body, ground);   // before the world steps
//
// The wheels and the drivetrain are advanced in fixed sub-steps of about 2 ms so the
// results hardly depend on the physics step, and contacts at rest are held by
// friction anchors so a parked car neither creeps nor slides down a slope.
#pragma once

#include <array>

#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/VehicleBody.h"

namespace tv::vehicle {

// The driver's inputs as the car controller's input hook returns them.
struct DriverInput {
  float throttle = 0;      // 0..1
  float brake = 0;         // 0..1
  float steer = 0;         // −1 (left)..+1 (right); larger values count as full lock
  float handbrake = 0;     // 0..1
  float clutch = 0;        // 0..1 pedal, 1 holds the clutch open
  bool startEngine = false;
  int targetGear = -1;     // gear index the manual gearbox should be in; the automatic ignores it
};

// Switches and tuning that the car's components set at run time.
struct DrivingFlags {
  bool ABS = true, ESP = true, TCS = true;
  bool smoothInput = true;        // steering follows the input over steerTime / steerReleaseTime
  bool steerAssistance = true;    // steering angle limited at speed
  float steerTime = 0.6f;         // s for a full sweep away from the centre
  float steerReleaseTime = 0.19f; // s for a full sweep back to the centre
  bool automatic = true;          // the gearbox shifts by itself and reverses on the brake at rest
  bool nitro = false;             // power and torque limits × nitroCof
  float nitroCof = 1.3f;          // 1..3
  bool arcade = false;            // the arcade handling assistant helps out of slides
  float dampAbsRoadVelo = 10;     // km/h below which the body's yaw is damped, 0..400
  DriveLayout layout = DriveLayout::Rear;
  float suspensionTravelOffset[2] = {0, 0};  // m added to the front and rear travel, −0.1..0.1
};

struct WheelState {
  bool grounded = false;
  float travel = 0;            // m, the axle's travel with its offset
  float compression = 0;       // m, 0 at full droop
  float angularVelocity = 0;   // rad/s, + rolling forward
  float spinAngle = 0;         // degrees of roll, for the visual
  float steerAngle = 0;        // degrees, + right
  float slipRatio = 0;         // (ωr − v) / |v|
  float slipAngle = 0;         // degrees, + when the patch slides right
  float load = 0;              // N on the tyre
  float longitudinalForce = 0; // N on the body along the wheel
  float lateralForce = 0;      // N on the body across the wheel
  float skid = 0;              // 0..1, how hard the tyre slides (skid marks, sound)
  bool locked = false;         // the brakes hold the wheel still
  Vector3 contactPoint, contactNormal{0, 1, 0};
  Vector3 center;              // wheel centre, world
  Vector3 localCenter;         // wheel centre in body space (for visuals placed after the step)
  SceneObject* groundObject = nullptr;  // valid during the step only
  // Friction anchor: where the patch is held while the car stands.
  bool anchoredSide = false, anchoredRoll = false;
  Vector3 anchor;
};

struct DrivetrainState {
  int gear = 2;                 // gear index; below `neutral` reverse
  bool changingGear = false;
  float shiftTimer = 0;         // s left of the shift in progress
  float sinceShift = 10;        // s since the last shift began
  float lastShiftRPM = 0;       // engine rpm when the last shift began
  int shiftCount = 0;           // shifts since the start
  float rpm = 900;              // engine rpm
  float throttle = 0;           // throttle the engine got, 0..1
  float clutch = 0;             // clutch engagement, 0 open..1 closed
  float maxPower = 100;         // kW, the limits in force this step
  float maxTorque = 200;        // N·m
  float velo = 0;               // m/s, body speed along its forward axis, signed
  float wheelTireVelo = 0;      // m/s, driven wheels' rim speed, signed
  float currentspeed = 0;       // km/h, |body velocity|
  bool reverse = false;         // a reverse gear is in
  bool brakePressed = false;    // the brakes are applied
  float steerInput = 0;         // −1..1 after smoothing
  float steerAngle = 0;         // degrees of road-wheel angle
};

class VehicleCore {
 public:
  explicit VehicleCore(const CarSettings& settings);

  const CarSettings& settings() const { return settings_; }
  CarSettings& mutableSettings() { return settings_; }

  // One physics step of `dt` seconds: adds this step's forces to `body`.
  void Step(float dt, const DriverInput& input, const DrivingFlags& flags, VehicleBody& body,
            const GroundProbe& ground);

  // Puts the car back to a standing start: engine at idle, wheels still, anchors free.
  void Reset();
  // Sets the wheels rolling at `speed` (m/s) with a fitting gear, for a flying start.
  void MatchSpeed(float speed);

  const std::array<WheelState, 4>& wheels() const { return wheels_; }  // FL, FR, RL, RR
  const DrivetrainState& drivetrain() const { return drive_; }
  bool OnGround() const;
  int GroundedWheels() const;
  const AxleSettings& axleOf(int wheel) const { return wheel < 2 ? settings_.front : settings_.rear; }
  // Body-space position of a wheel centre at full bump.
  Vector3 WheelMount(int wheel) const;
  // Shares of the drive torque per wheel for a layout (FL, FR, RL, RR; they sum to 1).
  std::array<float, 4> DriveShares(DriveLayout layout) const;
  float yawRate() const { return yawRate_; }              // °/s, + right

 private:
  void UpdateInputs(float dt, const DriverInput& in, const DrivingFlags& flags, float forwardSpeed,
                    float& throttle, float& brake);
  void UpdateGearbox(float dt, const DriverInput& in, const DrivingFlags& flags, float throttle);
  void ProbeWheels(float dt, const DrivingFlags& flags, VehicleBody& body, const GroundProbe& ground);
  void SolveWheels(float dt, float throttle, float brake, float handbrake, const DrivingFlags& flags,
                   VehicleBody& body);
  void ApplyBodyAids(float dt, const DrivingFlags& flags, VehicleBody& body);

  CarSettings settings_;
  std::array<WheelState, 4> wheels_{};
  DrivetrainState drive_{};
  float engineW_ = 0;   // rad/s
  float bodySlipAngle_ = 0, yawRate_ = 0;
  // Frame of the wheels this step, world.
  std::array<Vector3, 4> forward_{}, side_{};
  std::array<float, 4> vLong_{}, vLat_{}, loadMass_{};
  std::array<float, 4> espBrake_{};
  float espThrottle_ = 1;
  float clutchPedal_ = 0;
  float standing_ = 0;  // s the car has been standing
};

}  // namespace tv::vehicle
