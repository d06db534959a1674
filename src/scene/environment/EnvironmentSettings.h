// What a world asks of its environment: the clock, the sky, street lamps, lit
// windows and weather. Plain data; BuildEnvironment turns it into scene objects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/base/math/Vector.h"

namespace tv {

// A row of lit windows on a building face.
struct WindowRow {
  Vector3 start;                       // m, world position of the first window's centre
  Vector3 step{3, 0, 0};               // m between window centres
  int count = 6;                       // windows in the row, >= 0
  Vector2 size{1.4f, 1.6f};            // m, width and height
  float yaw = 0;                       // degrees about world up; 0 faces -z
};

struct EnvironmentSettings {
  // The clock: the 900-second day that the game's fixed light times assume.
  float dayCycleInMinutes = 15;        // min per game day, > 0
  // Daylight ramps over 900 / 18.75 = 48 s (about 1 h 17 min of game time):
  // 06:43 to 08:00 at dawn, 18:43 to 20:00 at dusk.
  float skyboxBlendModifier = 18.75f;  // days of ramp per day
  float startTimeOfDay = 450;          // s into the day, 0..900 (the run start overrides it)

  // The sun: a directional light, tilted down by `sunPitch`.
  float sunPitch = 50;                 // degrees below the horizon line
  float sunYaw = -30;                  // degrees about world up
  Color sunColor{1, 0.96f, 0.88f, 1};

  // An animated sky dome on its own cycle instead of the clock's sky background.
  bool skyDome = false;
  // Its day as long as the clock's and started again wherever the clock's time jumps.
  bool skyDomeInStep = true;
  float skyDomeRadius = 900;           // m; drawn by its own camera, never clipped
  float skySpeed = 0.4f;               // degrees per second
  uint32_t skySeed = 7;                // stars and clouds of the procedural textures

  // Street lamps (glow shown only at night) at these base positions.
  std::vector<Vector3> streetLamps;    // m, world positions of the pole bases
  float lampHeight = 6;                // m, pole height
  Color lampColor{1, 0.72f, 0.38f, 1};  // sodium-warm glow

  std::vector<WindowRow> windows;      // lit at night, dark glass by day
  Color windowsOff{0.08f, 0.1f, 0.13f, 1};  // tint by day
  Color windowsOn{1, 0.83f, 0.52f, 1};      // tint by night

  bool rain = false;                   // a rain effect that follows the player's car
  float rainRate = 45;                 // showers of drops per second at the high graphics level
};

}  // namespace tv
