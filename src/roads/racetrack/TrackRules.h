// The generated race track's rules as plain functions: the default square, its
// random shaping, the time task, the prize, the cups and the texts shown for them.
// The components call these; the tests check them against tables.
#pragma once

#include <string>
#include <vector>

#include "platform/splines/SplinePoint.h"

namespace tv {
class Random;
}

namespace tv::racetrack {

// Point `index` of the default square of `count` points (count / 4 per side), `d` apart:
// along +x, then +z, then back along −x and −z, the last point a step before the start.
Vector3 DefaultPositionOfPoint(int index, int count, int d);
// The whole square, normal up and size 1.
std::vector<SplinePoint> DefaultSquare(int count, int d);

// Shapes a default square in place: every point but the start and the corners moves
// sideways and up or down at random (scaled by the difficulty drawn here, returned),
// then the start and the corners are smoothed onto their neighbours.
float MakeTrackRandom(std::vector<SplinePoint>& points, int d, Random& random);
// A new track: 8 × scaleMultiplayer points (scaleMultiplayer 2..5), shaped, and its
// length d × n plus 1..98.
struct NewTrack {
  int scaleMultiplayer = 2;
  float difficulty = 0.3f;
  std::vector<SplinePoint> points;
  float length = 0;  // m
};
NewTrack MakeNewTrack(Random& random, int d);

// The start and the corners become the midpoint of their two neighbours.
void SmoothStartAndCorners(std::vector<SplinePoint>& points);

// Sum of the turning angles (degrees) at points 1 .. n − 2.
float TurningDegrees(const std::vector<SplinePoint>& points);
// The car's power share P = clamp(maxPower × 0.0007, 0, 0.5).
float PowerShare(float maxPower);
// The time task in seconds (the gold time) for `n` points `d` apart.
float TimeTask(int n, float turningDegrees, int d, bool rain, float maxPower);
// The prize of a track: length × clamp(maxPower × 0.007, 0, 5), rounded.
int Prize(float length, float maxPower);
// A share of the prize, rounded to the nearest integer, halves to even.
int PrizeShare(int prize, float share);
// Road segments of a track: one per 20 m, trunc(length) / 20 (0 for a length that is
// not a number, at most that of kMaxTrackLength).
int SegmentCount(float length);

// A stored track can be driven again only if a road can be built along it: 3 to
// kMaxTrackPoints finite points within kMaxTrackCoordinate of the origin, each at least
// a metre from the next, and a length from kMinTrackLength to kMaxTrackLength. Otherwise
// false with `why`.
inline constexpr size_t kMaxTrackPoints = 256;
inline constexpr float kMaxTrackCoordinate = 100000;  // m
inline constexpr float kMinTrackLength = 100, kMaxTrackLength = 100000;  // m
bool StoredTrackIsBuildable(const std::vector<Vector3>& points, float length, std::string& why);

// "mm:ss" of a time in seconds, each part with a leading zero below 10.
std::string TimeText(float seconds);
// "hh:mm" of a time of day (seconds) on a day of `dayMinutes` minutes.
std::string ClockText(float timeOfDay, float dayMinutes);

enum class Cup { None, Bronze, Silver, Gold };
// The cup still to be had with `left` seconds of the countdown (started at 1.5 × T).
Cup CupFor(float left, float timeTask);
// The share of the prize a cup pays: 1, 0.7, 0.5 or 0.
float CupShare(Cup cup);

// The progress label: p is the car's place along the lap (0..1), `distance` the
// run's points so far (those a pause has converted included).
std::string ProgressText(double p, bool finished, float distance);

}  // namespace tv::racetrack
