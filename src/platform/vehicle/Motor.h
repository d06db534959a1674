// The engine as a torque source: full-load torque from the torque and power limits,
// an idle governor, engine braking and a rev limiter at the redline.
#pragma once

namespace tv::vehicle {

struct MotorSettings {
  float idleRPM = 900;           // rpm, 300..3000; the governor holds the engine here
  float maxRPM = 7000;           // rpm, > idleRPM; redline, fuel cut above it
  float maxPower = 100;          // kW at the crank, 1..2000
  float maxTorque = 200;         // N·m at the crank, 1..5000
  float inertia = 0.2f;          // kg·m², crank and flywheel, 0.02..2
  float frictionTorque = 15;     // N·m of drag at idle, 0..200 (engine braking)
  float frictionPerKRPM = 6;     // N·m of extra drag per 1000 rpm, 0..100
};

// rpm <-> rad/s.
constexpr float RpmToRadPerSec(float rpm) { return rpm * 0.10471975512f; }
constexpr float RadPerSecToRpm(float w) { return w * 9.549296586f; }

// Full-load torque at `rpm` (N·m): the torque limit, capped by the power limit (P/ω), a
// gentler torque near idle, and a fade to zero over the last 2 % before `maxRPM`.
// `torqueLimit` and `powerLimitKW` are the current limits (nitro raises them).
float FullLoadTorque(const MotorSettings& s, float rpm, float torqueLimit, float powerLimitKW);

// Friction torque at `rpm` (N·m, positive, opposes rotation).
float MotorFriction(const MotorSettings& s, float rpm);

// The throttle the engine gets after the idle governor: never below what keeps it at idle.
float GovernedThrottle(const MotorSettings& s, float rpm, float throttle);

// Net crank torque (N·m): throttle × full load − (1 − throttle) × friction; the full-load
// curve is net of friction. Above the redline the fuel is cut.
float MotorTorque(const MotorSettings& s, float rpm, float throttle, float torqueLimit, float powerLimitKW);

}  // namespace tv::vehicle
