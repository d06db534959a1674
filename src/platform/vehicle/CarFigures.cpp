/*
 * Derives a car's showroom figures from its settings alone. The two top speeds come from formulas,
 * and the lower one counts; the sprint time comes from driving a simulated car, so it reflects all
 * that the simulation models.
 */
#include "platform/vehicle/CarFigures.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/Motor.h"
#include "platform/vehicle/SoloVehicle.h"

namespace tv::vehicle {

namespace {

// The car itself driven flat out, so gearing, grip and shift times all count.
float ZeroTo100(const CarSettings& s) {
  constexpr float dt = 0.02f, target = 100 / 3.6f;
  SoloVehicle car(s);
  car.flags.layout = s.drive.layout;
  car.flags.automatic = true;
  car.flags.nitroCof = s.drive.nitroCof;
  car.Place({0, 0, 0}, 0);
  DriverInput in;
  in.throttle = 1;
  float previous = 0;
  // 3000 steps of 0.02 s make the 60 s limit.
  for (int i = 1; i <= 3000; ++i) {
    car.Step(dt, in);
    const float v = car.core().drivetrain().velo;
    // Interpolates within the step that crosses the target: 27.7 m/s after step 399 and 27.9 after
    // step 400 give 0.02 × 399.39, about 7.99 s.
    if (v >= target) return dt * (static_cast<float>(i) - 1 + (target - previous) / std::max(1e-6f, v - previous));
    previous = v;
  }
  return -1;
}

}  // namespace

float PowerLimitedTopSpeedKmh(const CarSettings& s) {
  const float power = s.motor.maxPower * 1000 * s.gearbox.efficiency;
  const float drag = 0.5f * s.body.airDensity * s.body.dragArea;
  const float roll = s.tyre.rollingResistance * s.body.mass * 9.81f;
  float lo = 0, hi = 200;  // m/s
  // Halves the range 50 times. The power needed rises with speed, so there is one crossing; the
  // result cannot exceed 200 m/s, or 720 km/h.
  for (int i = 0; i < 50; ++i) {
    const float v = 0.5f * (lo + hi);
    (drag * v * v * v + roll * v < power ? lo : hi) = v;
  }
  return lo * 3.6f;
}

float RedlineTopSpeedKmh(const CarSettings& s) {
  // At 6500 rpm (681 rad/s), a total ratio of 3.12 and a 0.33 m wheel give about 259 km/h.
  // All-wheel drive uses the rear radius.
  const float ratio = TotalRatio(s.gearbox, TopGear(s.gearbox));
  const float radius = s.drive.layout == DriveLayout::Front ? s.front.wheelRadius : s.rear.wheelRadius;
  return ratio > 0 ? RpmToRadPerSec(s.motor.maxRPM) / ratio * radius * 3.6f : 0;
}

CarFigures ComputeCarFigures(const CarSettings& s) {
  CarFigures f;
  f.powerKw = s.motor.maxPower;
  f.topSpeedKmh = std::min(PowerLimitedTopSpeedKmh(s), RedlineTopSpeedKmh(s));
  f.zeroTo100s = ZeroTo100(s);
  return f;
}

}  // namespace tv::vehicle
