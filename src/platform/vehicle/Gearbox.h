// Gear ratios, final drive and the automatic shift rules. Gears are indices into
// `ratios`: indices below `neutral` are reverse gears, `neutral` has ratio 0, the ones
// above are the forward gears, first gear at neutral + 1.
#pragma once

#include <vector>

namespace tv::vehicle {

struct GearboxSettings {
  std::vector<float> ratios{-3.4f, 0.0f, 3.6f, 2.2f, 1.5f, 1.15f, 0.92f};  // per gear; reverse < 0, neutral 0
  int neutral = 1;             // index of neutral in `ratios`, 0..size-1
  float finalDrive = 3.7f;     // final drive ratio, 1..10
  float efficiency = 0.9f;     // share of crank torque reaching the wheels, 0.5..1
  float shiftTime = 0.3f;      // s the clutch stays open for a shift, 0..2
  float shiftUpRPM = 6000;     // rpm at which the automatic shifts up at full throttle
  float shiftDownRPM = 2800;   // rpm below which the automatic shifts down, < shiftUpRPM
  float clutchTorqueFactor = 1.6f;  // clutch capacity as a multiple of maxTorque, 1..4
  float clutchEngageRPM = 1400;     // rpm at which the launch clutch is fully closed, > idle
};

int FirstGear(const GearboxSettings& g);
int TopGear(const GearboxSettings& g);
bool IsValidGear(const GearboxSettings& g, int gear);
// Overall ratio (gear × final drive) of `gear`; 0 for neutral and for an index out of range.
float TotalRatio(const GearboxSettings& g, int gear);

// What the automatic does in a forward gear, given the engine speed that each gear would
// have at the present wheel speed. Returns the gear to engage (the same one to hold).
// Shifts up at shiftUpRPM (earlier at part throttle) and down below shiftDownRPM, and
// never into a gear that would at once want the opposite shift, so it cannot hunt.
struct ShiftInputs {
  int gear = 0;             // current gear index (forward)
  float wheelRPM = 0;       // rpm of the driven wheels, signed (forward > 0)
  float throttle = 0;       // 0..1
};
int AutomaticGear(const GearboxSettings& g, const ShiftInputs& in);

// Engine rpm that `gear` gives at `wheelRPM`.
float EngineRPMInGear(const GearboxSettings& g, int gear, float wheelRPM);

}  // namespace tv::vehicle
