/*
 * Drives a fresh test car through scripted situations at a fixed time step and reduces each run to
 * a few numbers. A scenario builds its car with MakeCar, sets the driving aids before the first
 * step, then feeds one DriverInput per Step and reads the pose and the core's state afterwards.
 * Most runs at speed cruise for a second first, so that start-up transients stay out of the
 * measurement. The code keeps no state of its own between scenarios.
 */
#include "Scenarios.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "platform/vehicle/CarFigures.h"
#include "platform/vehicle/SoloVehicle.h"
#include "platform/vehicle/VehicleCore.h"

namespace tv::vehicle::plausibility {

namespace {

constexpr float kRad2Deg = 57.29578f;

// Rounds instead of truncating, so a quotient that lands just under a whole number loses no step:
// 0.2 s at 0.02 s is 10 steps.
int Steps(float seconds, float dt) { return static_cast<int>(std::lround(seconds / dt)); }

// Degrees from +z towards +x: 0 along +z, 90 along +x. The value wraps at ±180, so differences
// must go through DeltaAngle.
float Heading(const TestCar& car) {
  const Vector3 f = car.rotation() * Vector3::forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

float Speed(const TestCar& car) { return car.velocity().magnitude(); }

// Throttle or brake that holds `target` m/s, proportional.
DriverInput Cruise(const TestCar& car, float target) {
  DriverInput in;
  const float err = target - car.core().drivetrain().velo;
  // At the target the throttle is 0.3; 0.5 m/s too slow gives 0.7, and 0.375 m/s too fast closes
  // it. Braking starts only beyond 1.5 m/s too fast, so throttle and brake never act together.
  in.throttle = std::clamp(0.3f + err * 0.8f, 0.0f, 1.0f);
  in.brake = err < -1.5f ? std::clamp(-err * 0.2f, 0.0f, 1.0f) : 0.0f;
  return in;
}

// A signed mean of the two rear wheels, so opposite slips cancel; callers take the magnitude.
float RearSlip(const TestCar& car) {
  const auto& w = car.core().wheels();
  return 0.5f * (w[2].slipAngle + w[3].slipAngle);
}

}  // namespace

RestResult HoldAtRest(World world, const CarSettings& s, float dt, float slopePercent, float settle, float seconds) {
  auto car = MakeCar(world, s, dt, slopePercent);
  const Vector3 n = car->roadNormal;
  // Taken before the settling steps, so creepCm includes any travel made while settling.
  const Vector3 start = car->position();
  DriverInput in;
  in.handbrake = 1;
  RestResult r;
  for (int i = 0; i < Steps(settle, dt); ++i) car->Step(in);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < Steps(seconds, dt); ++i) {
    car->Step(in);
    // Height of the body above the road, along its normal.
    const Vector3 p = car->position();
    // The difference is vertical, and the dot product with the normal turns it into perpendicular
    // distance: on a 10% slope, 1 m straight up counts as 0.995 m.
    const float h = Vector3::Dot(p - Vector3{p.x, car->RoadHeight(p.x, p.z), p.z}, n);
    lo = std::min(lo, h);
    hi = std::max(hi, h);
    for (size_t k = 0; k < 4; ++k) {
      const WheelState& w = car->core().wheels()[k];
      const Vector3 c = w.center;
      const float gap = Vector3::Dot(c - Vector3{c.x, car->RoadHeight(c.x, c.z), c.z}, n);
      const float bottom = gap - (k < 2 ? s.front.wheelRadius : s.rear.wheelRadius);
      // Keeps the signed offset with the largest magnitude. A wheel off the road counts as 1000
      // mm, so even a single airborne step shows in the result.
      if (!w.grounded || std::fabs(bottom) * 1000 > std::fabs(r.tyreOffsetMm)) r.tyreOffsetMm = w.grounded ? bottom * 1000 : 1e3f;
    }
  }
  r.heightVariationMm = (hi - lo) * 1000;
  r.creepCm = Vector3::ProjectOnPlane(car->position() - start, n).magnitude() * 100;
  return r;
}

LaunchResult FullThrottle(World world, const CarSettings& s, float dt, float seconds) {
  auto car = MakeCar(world, s, dt);
  DriverInput in;
  in.throttle = 1;
  LaunchResult r;
  // The starting gear goes in before the first step, so back() below always has an element to
  // compare with.
  r.gears.push_back(car->core().drivetrain().gear);
  int shifts = car->core().drivetrain().shiftCount;
  float prevV = 0, topV = 0, t = 0;
  for (int i = 0; i < Steps(seconds, dt); ++i) {
    car->Step(in);
    t += dt;
    const auto& d = car->core().drivetrain();
    if (d.shiftCount != shifts) {
      shifts = d.shiftCount;
      if (d.gear < r.gears.back()) r.downshifted = true;
      r.gears.push_back(d.gear);
      r.shiftRPM.push_back(d.lastShiftRPM);
    }
    const float v = d.velo;
    // Interpolates the crossing inside the step. With dt 0.02, prevV 27.7 and v 27.8, the 27.78
    // m/s mark lies 78% into the step, so the time is t minus about 0.004 s. The test for a
    // negative value keeps the first crossing only.
    if (r.zeroTo100 < 0 && v >= 100 / 3.6f) r.zeroTo100 = t - dt + dt * (100 / 3.6f - prevV) / std::max(1e-6f, v - prevV);
    prevV = v;
    topV = std::max(topV, v);
  }
  r.topSpeedKmh = topV * 3.6f;
  return r;
}

StopResult Stop(World world, const CarSettings& s, float dt, float fromKmh, bool abs) {
  auto car = MakeCar(world, s, dt, 0, fromKmh / 3.6f);
  car->flags.ABS = abs;
  // Settle at speed first so the springs and tyres are at their cruising state.
  for (int i = 0; i < Steps(1.0f, dt); ++i) car->Step(Cruise(*car, fromKmh / 3.6f));
  const Vector3 start = car->position();
  const float heading0 = Heading(*car);
  StopResult r;
  DriverInput in;
  in.brake = 1;
  // Ends at 0.05 m/s or after 30 s, so a car that never quite stops cannot hang the run.
  for (int i = 0; i < Steps(30, dt) && Speed(*car) > 0.05f; ++i) {
    car->Step(in);
    // Counts wheels, not just steps: two locked wheels in one step add 2. Airborne wheels and the
    // last metres per second before standstill are left out.
    if (Speed(*car) > 4)
      for (const auto& w : car->core().wheels())
        if (w.grounded && w.angularVelocity == 0) ++r.lockedAbove4;
  }
  r.distance = Vector3::Distance(car->position(), start);
  r.headingChange = std::fabs(Mathf::DeltaAngle(heading0, Heading(*car)));
  return r;
}

float PeakLateralG(World world, const CarSettings& s, float dt, float speedKmh) {
  auto car = MakeCar(world, s, dt, 0, speedKmh / 3.6f);
  car->flags.ESP = false;
  car->flags.steerAssistance = false;
  const float target = speedKmh / 3.6f;
  for (int i = 0; i < Steps(1.0f, dt); ++i) car->Step(Cruise(*car, target));
  std::deque<float> window;
  const size_t windowSize = static_cast<size_t>(std::max(1, Steps(0.2f, dt)));
  float peak = 0, sum = 0;
  Vector3 lastV = car->velocity();
  const float ramp = 8;
  for (int i = 0; i < Steps(ramp + 2, dt); ++i) {
    DriverInput in = Cruise(*car, target);
    // Steering grows evenly to 0.6 over 8 s, reaching 0.3 at 4 s, then holds for the last 2 s.
    in.steer = std::min(1.0f, static_cast<float>(i) * dt / ramp) * 0.6f;
    car->Step(in);
    const Vector3 v = car->velocity();
    // Acceleration comes from the velocity change over one step, so lastV has to be read before
    // the first steering step.
    const Vector3 acc = (v - lastV) / dt;
    lastV = v;
    const Vector3 right = car->rotation() * Vector3::right();
    const float lat = std::fabs(Vector3::Dot(acc, right)) / 9.81f;
    window.push_back(lat);
    sum += lat;
    // A running sum over the last 0.2 s, 10 samples at 0.02 s or 20 at 0.01 s, so both steps
    // average over the same time. Only a full window may set the peak, which keeps one noisy
    // sample from deciding it.
    if (window.size() > windowSize) {
      sum -= window.front();
      window.pop_front();
    }
    if (window.size() == windowSize) peak = std::max(peak, sum / static_cast<float>(windowSize));
  }
  return peak;
}

DriftResult HandbrakeTurn(World world, const CarSettings& s, float dt, bool arcade) {
  auto car = MakeCar(world, s, dt, 0, 60 / 3.6f);
  car->flags.ESP = false;
  car->flags.TCS = false;
  car->flags.arcade = arcade;
  for (int i = 0; i < Steps(1.0f, dt); ++i) car->Step(Cruise(*car, 60 / 3.6f));
  DriftResult r;
  float t = 0;
  // Full steering and the handbrake until the slide is on (at most 1.5 s).
  for (int i = 0; i < Steps(1.5f, dt); ++i) {
    DriverInput in;
    in.steer = 1;
    in.handbrake = 1;
    car->Step(in);
    t += dt;
    // Covers the handbrake phase only; slip after the release is not added.
    r.peakSlip = std::max(r.peakSlip, std::fabs(RearSlip(*car)));
    if (std::fabs(RearSlip(*car)) > 10) {
      r.timeTo10 = t;
      break;
    }
  }
  // Let go of everything and see whether it straightens out.
  float below = 0, since = 0;
  for (int i = 0; i < Steps(3.0f, dt); ++i) {
    car->Step(DriverInput{});
    since += dt;
    // Recovery is provisional: a later step at 3° or more clears it, so the result is the start of
    // the last unbroken stretch. Below from 0.8 s, above at 1.0 s and below again from 1.4 s to
    // the end gives 1.4. Near standstill counts as recovered.
    if (std::fabs(RearSlip(*car)) < 3 || Speed(*car) < 1) {
      if (r.recoveryTime < 0) r.recoveryTime = since;
      below += dt;
    } else {
      r.recoveryTime = -1;
      below = 0;
    }
  }
  if (below <= 0) r.recoveryTime = -1;
  return r;
}

StraightResult Straight(World world, const CarSettings& s, float dt, float speedKmh, float seconds) {
  auto car = MakeCar(world, s, dt, 0, speedKmh / 3.6f);
  StraightResult r;
  r.speedKmh = speedKmh;
  const float target = speedKmh / 3.6f;
  for (int i = 0; i < Steps(seconds, dt); ++i) {
    car->Step(Cruise(*car, target));
    r.maxYawRate = std::max(r.maxYawRate, std::fabs(car->core().yawRate()));
  }
  // The car starts along +z, so sideways travel is x. Only the end position counts; a swerve that
  // comes back does not show.
  r.lateralDrift = std::fabs(car->position().x);
  return r;
}

float BalanceTopSpeed(const CarSettings& s) { return PowerLimitedTopSpeedKmh(s); }

float RedlineTopSpeed(const CarSettings& s) { return RedlineTopSpeedKmh(s); }

unsigned long long ScriptedDriveHash(World world, const CarSettings& s, float dt) {
  auto car = MakeCar(world, s, dt);
  unsigned long long h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // FNV-1a style mixing of raw bytes, so a difference in a single bit of the final state changes
    // the input to the hash; there is no tolerance for rounding.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (int i = 0; i < Steps(12, dt); ++i) {
    DriverInput in;
    const float t = static_cast<float>(i) * dt;
    // Full throttle for 8 s, then 0.6 brake for 4 s, with the steering swinging throughout, so
    // driving, braking and cornering all feed the final state.
    in.throttle = t < 8 ? 1.0f : 0.0f;
    in.brake = t >= 8 ? 0.6f : 0.0f;
    in.steer = std::sin(t * 0.9f) * 0.5f;
    car->Step(in);
  }
  const Vector3 p = car->position(), v = car->velocity(), w = car->angularVelocity();
  const Quaternion q = car->rotation();
  mix(&p, sizeof p);
  mix(&v, sizeof v);
  mix(&w, sizeof w);
  mix(&q, sizeof q);
  for (const auto& wh : car->core().wheels()) mix(&wh.angularVelocity, sizeof wh.angularVelocity);
  const float rpm = car->core().drivetrain().rpm;
  mix(&rpm, sizeof rpm);
  return h;
}

}  // namespace tv::vehicle::plausibility
