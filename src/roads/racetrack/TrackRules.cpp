/*
 * Builds a closed track and works out its time, prize and texts from plain arguments, with no
 * scene or stored state. MakeNewTrack lays the square, then MakeTrackRandom displaces its points
 * and smooths the corners last. The random numbers come from the caller's generator, so changing
 * the order of the draws changes the track that a given generator state yields.
 */
#include "roads/racetrack/TrackRules.h"

#include <algorithm>
#include <cmath>

#include "platform/base/math/Mathf.h"
#include "platform/base/math/Random.h"

namespace tv::racetrack {

// With 16 points 10 apart, s is 4: point 3 is (30, 0, 0), point 6 is (40, 0, 20), point 12 is (0,
// 0, 40) and point 15 is (0, 0, 10).
Vector3 DefaultPositionOfPoint(int i, int count, int d) {
  const int s = count / 4;
  const auto f = [d](int k) { return static_cast<float>(k * d); };
  if (i < s) return {f(i), 0, 0};
  if (i < 2 * s) return {f(s), 0, f(i - s)};
  if (i <= 3 * s) return {f(3 * s - i), 0, f(s)};
  return {0, 0, f(4 * s - i)};
}

std::vector<SplinePoint> DefaultSquare(int count, int d) {
  std::vector<SplinePoint> points;
  for (int i = 0; i < count; ++i) points.push_back({DefaultPositionOfPoint(i, count, d), Vector3::up(), 1});
  return points;
}

namespace {
// Fewer than four points give s = 0, which must be ruled out before the modulo.
bool IsStartOrCorner(int i, int s) { return s > 0 && i % s == 0; }
}  // namespace

NewTrack MakeNewTrack(Random& random, int d) {
  NewTrack t;
  t.scaleMultiplayer = random.Range(2, 6);
  // A multiple of 8 keeps n / 4 whole, so the corners fall exactly on points.
  const int n = 8 * t.scaleMultiplayer;
  t.points = DefaultSquare(n, d);
  t.difficulty = MakeTrackRandom(t.points, d, random);
  // The length comes from the spacing of the square, not from the shaped points: 16 points 20
  // apart give 321 to 418.
  t.length = static_cast<float>(random.Range(1, 99) + d * n);
  return t;
}

float MakeTrackRandom(std::vector<SplinePoint>& points, int d, Random& random) {
  const int n = static_cast<int>(points.size());
  const int s = n / 4;
  const float difficulty = random.Range(0.3f, 1.0f);
  // The casts drop the fraction: d = 20 at difficulty 0.5 gives -5 and 5, and as the upper bound
  // is exclusive the offsets run from -5 to 4.
  const int low = static_cast<int>(difficulty * static_cast<float>(-d / 2));
  const int high = static_cast<int>(difficulty * static_cast<float>(d / 2));
  for (int a = 0; a < n; ++a) {
    const Vector3 pa = points[static_cast<size_t>(a)].position;
    const Vector3 pb = points[static_cast<size_t>(a + 1 == n ? 0 : a + 1)].position;
    // Neither end has been moved yet (the wrap leads to the start, which is skipped), so this is
    // perpendicular to the square's own edge. It points out of the square: an edge along +x gives
    // -z.
    const Vector3 side = Vector3{pb.z - pa.z, 0, -(pb.x - pa.x)}.normalized();
    if (IsStartOrCorner(a, s)) continue;
    Vector3& p = points[static_cast<size_t>(a)].position;
    p += side * static_cast<float>(random.Range(low, high));
    p.y += random.Range(-5 * difficulty, 5 * difficulty);
  }
  // Has to follow the loop, because it averages the displaced neighbours.
  SmoothStartAndCorners(points);
  return difficulty;
}

void SmoothStartAndCorners(std::vector<SplinePoint>& points) {
  const int n = static_cast<int>(points.size());
  const int s = n / 4;
  // Below four points s is 0 and the loop would never advance.
  if (n < 4) return;
  // With 16 points this replaces 0, 4, 8 and 12; point 0 becomes the midpoint of 15 and 1.
  for (int j = 0; j < n; j += s) {
    // The start goes between its own two neighbours. Taking the point two back instead
    // folds the road back on itself at the last point on many tracks (a hairpin of a
    // metre or two); the stored track, which leaves out the first and last points, is
    // the same either way.
    const Vector3 before = points[static_cast<size_t>(j == 0 ? n - 1 : j - 1)].position;
    const Vector3 after = points[static_cast<size_t>(j + 1)].position;
    points[static_cast<size_t>(j)].position = (before + after) * 0.5f;
  }
}

float TurningDegrees(const std::vector<SplinePoint>& points) {
  float sum = 0;
  // Written as i + 1 < size because size - 1 would wrap round on an empty list.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const Vector3 in = points[i].position - points[i - 1].position;
    const Vector3 out = points[i + 1].position - points[i].position;
    const float m = in.magnitude() * out.magnitude();
    // Two points in the same place have no direction, and dividing by zero would spoil the sum.
    if (m <= 0) continue;
    // Rounding can push the cosine just past 1, where acos gives NaN; hence the clamp.
    sum += std::acos(std::clamp(Vector3::Dot(in, out) / m, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  return sum;
}

float PowerShare(float maxPower) { return std::clamp(maxPower * 0.0007f, 0.0f, 0.5f); }

// n divides the turning angle, so it must be above 0. For n = 16, a = 360, d = 20 and power 500 in
// the dry: 1.3375 × 0.176 × 0.65 × 60 is about 9.2 s; rain adds 15 percent.
float TimeTask(int n, float a, int d, bool rain, float maxPower) {
  const float w = rain ? 1.15f : 1.0f;
  const float nf = static_cast<float>(n);
  return w * (1 + 0.015f * a / nf) * (0.00055f * nf * static_cast<float>(d)) * (1 - PowerShare(maxPower)) * 60;
}

int Prize(float length, float maxPower) {
  return Mathf::RoundToInt(length * std::clamp(maxPower * 0.007f, 0.0f, 5.0f));
}

int PrizeShare(int prize, float share) {
  return Mathf::RoundToInt(static_cast<float>(prize) * share);
}

int SegmentCount(float length) {
  if (!(length > 0)) return 0;
  // The cap comes before the cast, since converting a float too large for int is undefined. 399.9
  // becomes 399, then 19 segments.
  return static_cast<int>(std::min(length, kMaxTrackLength)) / 20;
}

bool StoredTrackIsBuildable(const std::vector<Vector3>& points, float length, std::string& why) {
  if (points.size() < 3 || points.size() > kMaxTrackPoints) {
    why = std::to_string(points.size()) + " points, not 3 to " + std::to_string(kMaxTrackPoints);
    return false;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector3& p = points[i];
    // The negated comparison below also turns away NaN, which fails every ordered comparison.
    for (float c : {p.x, p.y, p.z})
      if (!(std::fabs(c) <= kMaxTrackCoordinate)) {
        why = "point " + std::to_string(i) + " is not within " + std::to_string(static_cast<int>(kMaxTrackCoordinate)) +
              " m of the origin";
        return false;
      }
    // The modulo closes the loop, so the last point is measured against the first. A NaN in the
    // next point passes here and is caught on that point's own turn.
    if (Vector3::Distance(p, points[(i + 1) % points.size()]) < 1) {
      why = "points " + std::to_string(i) + " and " + std::to_string((i + 1) % points.size()) + " lie on each other";
      return false;
    }
  }
  if (!(length >= kMinTrackLength && length <= kMaxTrackLength)) {
    why = "its length " + std::to_string(length) + " m is not " + std::to_string(static_cast<int>(kMinTrackLength)) +
          " to " + std::to_string(static_cast<int>(kMaxTrackLength)) + " m";
    return false;
  }
  return true;
}

namespace {
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

// 125.7 s gives 2 minutes and a remainder of 5.7, shown as "02:05".
std::string TimeText(float t) {
  const float minutes = t / 60;
  const int m = minutes < 1 ? 0 : static_cast<int>(std::floor(minutes));
  const int sec = static_cast<int>(std::floor(t - std::floor(minutes) * 60));
  return TwoDigits(m) + ":" + TwoDigits(sec);
}

// On a 15-minute day, 342 s is 342 / 900 × 24 = 9.12 hours, shown as "09:07". A day length of 0
// reads as "00:00" instead of dividing by it.
std::string ClockText(float timeOfDay, float dayMinutes) {
  const float h = dayMinutes > 0 ? timeOfDay / (dayMinutes * 60) * 24 : 0;
  const int hours = static_cast<int>(std::floor(h));
  const int minutes = static_cast<int>(std::floor((h - static_cast<float>(hours)) * 60));
  return (hours < 10 ? "0" : "") + std::to_string(hours) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

// For T = 60 the countdown starts at 90: more than 30 left is gold, more than 18 silver, more than
// 0 bronze. A value exactly on a limit gets the lower cup.
Cup CupFor(float left, float T) {
  if (left > 1.5f * T - T) return Cup::Gold;
  if (left > 1.5f * T - 1.2f * T) return Cup::Silver;
  if (left > 0) return Cup::Bronze;
  return Cup::None;
}

float CupShare(Cup cup) {
  switch (cup) {
    case Cup::Gold: return 1;
    case Cup::Silver: return 0.7f;
    case Cup::Bronze: return 0.5f;
    case Cup::None: break;
  }
  return 0;
}

// Near the line the place alone can't tell a start from a finished lap, so the distance decides: p
// = 0.99 reads "0%" at distance 40 but "99%" at 2000.
std::string ProgressText(double p, bool finished, float distance) {
  if (finished) return "100%";
  double a = p * 100;
  if (a == 0 && distance > 200)
    a = 100;  // back at the line after a lap
  else if (p > 0.5 && distance < 300)
    a = 0;  // just behind the line at the start
  return std::to_string(static_cast<int>(std::floor(a))) + "%";
}

}  // namespace tv::racetrack
