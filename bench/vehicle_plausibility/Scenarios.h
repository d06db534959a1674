// Driving scenarios measured by the plausibility program, each a plain function of a
// car's settings and the physics step.
#pragma once

#include <vector>

#include "TestCar.h"
#include "platform/vehicle/CarSettings.h"

namespace tv::vehicle::plausibility {

struct RestResult {
  float creepCm = 0;          // travel along the road over the hold after settling, cm
  float tyreOffsetMm = 0;     // worst wheel-bottom distance from the road over the hold, mm
  float heightVariationMm = 0;  // body height range over the hold (rocking), mm
};
// Handbrake on, no throttle: settles for `settle` s, then holds for `seconds`.
RestResult HoldAtRest(World world, const CarSettings& car, float dt, float slopePercent, float settle, float seconds);

struct LaunchResult {
  float zeroTo100 = -1;            // s, −1 when never reached
  float topSpeedKmh = 0;
  std::vector<int> gears;          // each gear engaged, in order
  std::vector<float> shiftRPM;     // engine rpm when each upshift began
  bool downshifted = false;
};
LaunchResult FullThrottle(World world, const CarSettings& car, float dt, float seconds);

struct StopResult {
  float distance = 0;       // m from the first brake step to standstill
  int lockedAbove4 = 0;     // steps with a wheel locked while the car ran faster than 4 m/s
  float headingChange = 0;  // degrees
};
StopResult Stop(World world, const CarSettings& car, float dt, float fromKmh, bool abs);

// Peak lateral acceleration (g, averaged over 0.2 s) in a slow steering ramp at constant speed.
float PeakLateralG(World world, const CarSettings& car, float dt, float speedKmh);

struct DriftResult {
  float timeTo10 = -1;      // s until the mean rear slip angle passed 10°, −1 never
  float recoveryTime = -1;  // s after release until it stayed below 3°, −1 never
  float peakSlip = 0;       // degrees
};
DriftResult HandbrakeTurn(World world, const CarSettings& car, float dt, bool arcade);

struct StraightResult {
  float speedKmh = 0;
  float maxYawRate = 0;     // °/s
  float lateralDrift = 0;   // m
};
StraightResult Straight(World world, const CarSettings& car, float dt, float speedKmh, float seconds);

// Top speed (km/h) where the engine's power at the wheels meets drag and rolling resistance.
float BalanceTopSpeed(const CarSettings& car);
// Speed (km/h) at the redline in top gear.
float RedlineTopSpeed(const CarSettings& car);
// A hash of the full state after a scripted drive; equal hashes mean equal runs.
unsigned long long ScriptedDriveHash(World world, const CarSettings& car, float dt);

}  // namespace tv::vehicle::plausibility
