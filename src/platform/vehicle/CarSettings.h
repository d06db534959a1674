// Everything that makes one car drive the way it does, as plain data: read from a
// car's TOML file (see CarSettingsToml.h) and tuned by the garage. Runtime state
// lives in VehicleCore, never here.
#pragma once

#include <string>

#include "platform/base/Math.h"
#include "platform/vehicle/DrivingAids.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/Motor.h"
#include "platform/vehicle/Steering.h"
#include "platform/vehicle/Suspension.h"
#include "platform/vehicle/Tyre.h"

namespace tv::vehicle {

// Which wheels the engine drives; the numbers are the drivetrain's `transmission`.
enum class DriveLayout : int { Rear = 0, Front = 1, All = 2 };

struct BodySettings {
  float mass = 1300;                         // kg, 50..20000
  Vector3 centerOfMass{0, -0.05f, 0.05f};    // m in body space (x right, y up, z forward)
  Vector3 size{1.8f, 1.3f, 4.3f};            // m, the box the inertia is taken from
  float inertiaScale = 1.0f;                 // × the box's inertia, 0.3..3
  float dragArea = 0.7f;                     // m², drag coefficient × frontal area, 0..5
  float airDensity = 1.225f;                 // kg/m³, 0..2
};

struct AxleSettings {
  float z = 1.3f;               // m, axle position forward of the body origin (rear axles < 0)
  float halfTrack = 0.78f;      // m from the centre line to each wheel centre, 0.2..2
  float mountHeight = -0.15f;   // m, body-space height of the wheel centre at full bump
  float wheelRadius = 0.33f;    // m, 0.1..1.5
  float wheelWidth = 0.22f;     // m, 0.05..1
  float wheelInertia = 1.1f;    // kg·m² per wheel with its share of axle and brake, 0.1..50
  float brakeTorque = 1800;     // N·m per wheel at full pedal, 0..20000
  float handbrakeTorque = 0;    // N·m per wheel with the handbrake pulled, 0..20000
  bool steered = false;         // the steering turns this axle's wheels
  SuspensionSettings suspension;
};

struct DriveSettings {
  DriveLayout layout = DriveLayout::Rear;  // the template's driven wheels
  float frontShare = 0.4f;                 // share of the torque to the front with all-wheel drive, 0..1
  float nitroCof = 1.3f;                   // × power and torque limits while nitro is on, 1..3
};

struct AssistSettings {
  float yawGain = 3.0f;          // 1/s: how hard the arcade assistant pulls the yaw rate to the steering's, 0..20
  float lateralGain = 1.2f;      // 1/s: how fast it takes out the sideways speed of a slide, 0..10
  float activeSlipAngle = 2.0f;  // degrees of body slip from which it helps, 0..30
  float lowSpeedYawDamping = 2.0f;  // 1/s of yaw damping below the dynamics' damping speed, 0..20
};

struct CarSettings {
  std::string name = "car";
  BodySettings body;
  MotorSettings motor;
  GearboxSettings gearbox;
  DriveSettings drive;
  AxleSettings front{1.3f, 0.78f, -0.15f, 0.33f, 0.22f, 1.1f, 2000, 0, true, {}};
  AxleSettings rear{-1.3f, 0.78f, -0.15f, 0.33f, 0.22f, 1.1f, 1300, 1800, false, {}};
  TyreSettings tyre;
  SteeringSettings steering;
  AidSettings aids;
  AssistSettings assist;
  bool automatic = true;  // the template's gearbox mode

  float wheelbase() const { return front.z - rear.z; }
};

}  // namespace tv::vehicle
