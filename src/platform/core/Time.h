// Frame and game time. The engine writes it; components read it.
#pragma once

#include <cstdint>

namespace tv {

struct Time {
  // Game seconds of this frame (scaled by timeScale, capped by maximumDeltaTime);
  // inside FixedUpdate it reads the fixed step instead.
  float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDeltaTime; }
  float frameDeltaTime = 0;         // s, scaled frame time
  float unscaledDeltaTime = 0;      // s, real frame time, not scaled, not capped
  double time = 0;                  // s of game time since start (scaled)
  double unscaledTime = 0;          // s of real time since start, frame-stepped
  double realtimeSinceStartup = 0;  // s; in headless runs the virtual clock
  double fixedTime = 0;             // s of game time at the last fixed step
  float fixedDeltaTime = 0.02f;     // s per physics step
  // Share of a physics step that has passed since the last one, 0..1: how far the
  // drawn pose of an interpolated body has moved from the step before towards the last.
  float fixedStepFraction = 0;
  float timeScale = 1.0f;           // 0 stops game time and fixed steps; 0..100
  float maximumDeltaTime = 0.3333f; // s; a longer frame counts as this much game time
  int targetFrameRate = -1;         // frames per second; -1 leaves it to the display
  uint64_t frameCount = 0;          // frames started since start
  bool inFixedStep = false;         // true while FixedUpdate and the physics step run
};

}  // namespace tv
