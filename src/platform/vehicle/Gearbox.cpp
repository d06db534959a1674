#include "platform/vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

namespace tv::vehicle {

int FirstGear(const GearboxSettings& g) { return std::min(g.neutral + 1, static_cast<int>(g.ratios.size()) - 1); }
int TopGear(const GearboxSettings& g) { return static_cast<int>(g.ratios.size()) - 1; }
bool IsValidGear(const GearboxSettings& g, int gear) { return gear >= 0 && gear < static_cast<int>(g.ratios.size()); }

float TotalRatio(const GearboxSettings& g, int gear) {
  if (!IsValidGear(g, gear)) return 0;
  return g.ratios[static_cast<size_t>(gear)] * g.finalDrive;
}

float EngineRPMInGear(const GearboxSettings& g, int gear, float wheelRPM) { return wheelRPM * TotalRatio(g, gear); }

int AutomaticGear(const GearboxSettings& g, const ShiftInputs& in) {
  const int first = FirstGear(g), top = TopGear(g);
  if (in.gear <= g.neutral) return in.gear;
  int gear = std::clamp(in.gear, first, top);
  const float throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  // At part throttle shift earlier, but always well above the shift-down point.
  const float lowUp = g.shiftDownRPM + 0.35f * (g.shiftUpRPM - g.shiftDownRPM);
  const float upAt = lowUp + (g.shiftUpRPM - lowUp) * std::min(1.0f, throttle * 1.25f);
  const float rpm = EngineRPMInGear(g, gear, in.wheelRPM);
  if (rpm >= upAt && gear < top) {
    // Only if the next gear lands above the shift-down point.
    if (EngineRPMInGear(g, gear + 1, in.wheelRPM) > g.shiftDownRPM) return gear + 1;
    return gear;
  }
  if (rpm < g.shiftDownRPM && gear > first) {
    // Only if the lower gear stays clear of the shift-up point (with a margin).
    if (EngineRPMInGear(g, gear - 1, in.wheelRPM) < 0.9f * upAt) return gear - 1;
  }
  return gear;
}

}  // namespace tv::vehicle
