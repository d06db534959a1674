// What a showroom says of a car, worked out from its vehicle settings: power, top speed
// and the time from standstill to 100 km/h.
#pragma once

#include "platform/vehicle/CarSettings.h"

namespace tv::vehicle {

struct CarFigures {
  float powerKw = 0;        // at the crank
  float topSpeedKmh = 0;    // the lower of where power meets drag and rolling loss, and the top gear's redline
  float zeroTo100s = -1;    // s at full throttle on a level road; -1 when not reached in a minute
};

CarFigures ComputeCarFigures(const CarSettings& settings);
// Top speed (km/h) where the engine's power at the wheels meets drag and rolling resistance.
float PowerLimitedTopSpeedKmh(const CarSettings& settings);
// Speed (km/h) at the redline in top gear.
float RedlineTopSpeedKmh(const CarSettings& settings);

}  // namespace tv::vehicle
