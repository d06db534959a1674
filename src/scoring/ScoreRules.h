// The run's scoring arithmetic as plain functions: passes, drift windows, the
// fading of the side scores and the coin conversion. The components feed them
// with what the car and the store report and act on the result.
#pragma once

#include <cstdint>

namespace tv::scoring {

inline constexpr float kPassMinSpeed = 70;   // drivetrain currentspeed (km/h) from which a pass counts
inline constexpr float kPassRayLength = 3;   // m, reach of the side rays
inline constexpr float kDriftMinAngle = 10;  // degrees of mean rear slip that count as a slide
inline constexpr float kDriftWindow = 0.3f;  // s between two drift payouts
inline constexpr float kSteerIdleLimit = 3;  // s without steering after which a slide earns nothing
// km/h below which nothing slides: at rest the tyres' slip angles are large but
// meaningless (a car settling on its springs at the start would earn points).
inline constexpr float kDriftMinSpeed = 2;

// clamp(round(maxPower × 0.01) × 0.3, 1, 2), the rounding halves to even:
// 1 up to R = 3, then 1.2, 1.5, 1.8 and 2 from R = 7.
float PowerFactor(float maxPower);

// Points of a traffic car seen `hitDistance` m beside the car; 0 below kPassMinSpeed.
float PassScore(float hitDistance, float currentspeed, float maxPower);

// The side score's alpha one frame later. `unscaledDt` is real time, so slow motion
// and a stopped clock do not hold the label on screen.
float FadeSideScore(float alpha, float unscaledDt, bool driftMode);
inline constexpr float kFadeDone = 0.001f;  // alpha at or below which a side stops fading

// The drift scorer's state between physics steps (names as on the side sensor).
struct DriftState {
  float driftTimer = 0;        // s since the last payout window closed
  int sign = 0;                // side of the slide: 1 right, −1 left, 0 none
  float driftScores = 0;       // points gathered in the open window
  float inputTimer = 0;        // s since the steering was last used
  bool inputTimerStart = false;
  bool inputSteerNotUsed = false;  // no steering for kSteerIdleLimit: slides earn nothing
};

// What a closed window pays: `points` (whole) to side `sign` when `paid`.
struct DriftPayout {
  bool paid = false;
  int sign = 0;
  float points = 0;
};

// One physics step of the drift scorer. `slipAngle` is the mean rear slip in
// degrees, `steerInput` the controller's steering, `dt` the step in seconds.
DriftPayout DriftStep(DriftState& s, float slipAngle, float steerInput, float currentspeed, float dt);

// The balance after converting a run's points: record + the points truncated towards
// zero, held inside the 32-bit range rather than wrapping.
int32_t AddRunPoints(int32_t record, float points);

}  // namespace tv::scoring
