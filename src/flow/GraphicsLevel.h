// The three graphics levels: fog, view distance, quality level and physics step.
//
// | level    | fog            | "distancelevel" | quality | fixed step |
// | 0 low    | off            | 300             | 0       | 0.02 s     |
// | 1 middle | linear 30..500 | 500             | 1       | 0.02 s     |
// | 2 high   | linear 30..800 | 900             | 2       | 0.01 s     |
#pragma once

#include <string>

namespace tv {

class Engine;
class SettingsStore;

// The stored "graphics" level clamped to 0..2, with a warning for a value outside it:
// a level no control writes would otherwise start a run with no driving controls.
int StoredGraphicsLevel(const SettingsStore& store);

// "shadows" when absent: the sun's shadows are on until the player switches them off.
inline constexpr int kShadowsDefault = 1;

// Whether the sun's shadow map is drawn: "shadows" on, at the middle and high levels
// (the low level keeps the cars' contact shadows only).
bool SunShadowsOn(const SettingsStore& store, int level);

struct GraphicsLevelValues {
  bool fog;
  float fogStart, fogEnd;  // m
  int distanceLevel;       // m of view distance for the car's cameras
  int qualityLevel;
  float timeStep;          // s
};

// The table's row; level 2 on the blacklisted device is level 1 in every value.
// Returns false for a level outside 0..2 (nothing applies then).
bool GraphicsLevelFor(int level, const std::string& deviceName, const std::string& blacklistedDevice,
                      GraphicsLevelValues& out);

// Applies one row: fog on the render settings, "distancelevel" in the store, the
// quality level and GameController::timeStep.
void ApplyGraphicsLevel(Engine& engine, const GraphicsLevelValues& values);

}  // namespace tv
