/*
 * Turns control points into a smooth curve that can be addressed by distance travelled. Rebuild
 * computes four-point spans with their knots and samples them into a table of running arc length.
 * Evaluation goes from percent to arc, to a span and parameter, and then to the exact curve, while
 * Project goes from a position through the table back to a percent. Rebuild has to follow any
 * change of points or of open and closed, since sampling combines the stored spans with sizes and
 * normals read directly from points_.
 */
#include "platform/splines/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv {

namespace {

// The table keeps chords this long or shorter: the chord's sagitta on a 20 m
// radius is under 2 mm, so lengths and projections on the table stay exact enough.
constexpr double kRowSpacing = 0.5;  // m
// A table of 100 rows gets coarse rows 0, 16, 32 and so on to 96, plus the last row, 99.
constexpr std::size_t kCoarse = 16;  // rows per coarse step of Project's first pass

// The curve is computed in doubles and narrowed to floats only at the end, which limits rounding
// in the small steps that SpanTangent and the table depend on.
struct D3 {
  double x, y, z;
};
D3 ToD(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToF(D3 v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
D3 Mix(D3 a, double wa, D3 b, double wb) { return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb}; }

// A chord of 16 gives a knot step of 4. The lower limit keeps knots strictly increasing, so the
// divisions in SpanPoint never meet a zero.
double Knot(Vector3 a, Vector3 b) {
  // Centripetal: the square root of the chord; coincident points get a tiny step.
  return std::max(std::sqrt(static_cast<double>((b - a).magnitude())), 1e-4);
}

}  // namespace

void Spline::SetPoints(std::vector<SplinePoint> points) {
  points_ = std::move(points);
}

void Spline::Rebuild() {
  segments_.clear();
  table_.clear();
  coarse_.clear();
  coarseStep_ = 0;
  const std::size_t n = points_.size();
  // Four points make 4 spans when closed, the last leading back to the first point, and 3 when
  // open.
  spans_ = closed_ ? (n >= 3 ? n : 0) : (n >= 2 ? n - 1 : 0);
  if (spans_ == 0) return;

  auto at = [&](long i) -> Vector3 {
    const long count = static_cast<long>(n);
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one: -1 of 4 points becomes 3.
    if (closed_) return points_[static_cast<std::size_t>(((i % count) + count) % count)].position;
    // Open ends: a phantom point mirrors the neighbour so the end tangents follow the chord.
    if (i < 0) return points_[0].position * 2 - points_[1].position;
    if (i >= count) return points_[n - 1].position * 2 - points_[n - 2].position;
    return points_[static_cast<std::size_t>(i)].position;
  };
  segments_.resize(spans_);
  for (std::size_t k = 0; k < spans_; ++k) {
    Segment& s = segments_[k];
    // Span k runs from p[1] to p[2]; p[0] and p[3] are the neighbours that shape its ends.
    for (int j = 0; j < 4; ++j) s.p[j] = at(static_cast<long>(k) - 1 + j);
    s.t[0] = 0;
    for (int j = 1; j < 4; ++j) s.t[j] = s.t[j - 1] + Knot(s.p[j - 1], s.p[j]);
  }

  double arc = 0;
  Vector3 last = SpanPoint(0, 0);
  for (std::size_t k = 0; k < spans_; ++k) {
    // Row count follows the chord: 20 m gives 20 * 1.5 / 0.5 = 60 rows, while 1 m would give 3 and
    // is raised to 8.
    const double chord = (segments_[k].p[2] - segments_[k].p[1]).magnitude();
    // The curve may be longer than its chord; three times the chord's rows is ample.
    const std::size_t rows = std::max<std::size_t>(8, static_cast<std::size_t>(std::ceil(chord * 1.5 / kRowSpacing)));
    // Stops short of u = 1, because that point is row 0 of the next span. Only the final span
    // needs its end added, after the loop.
    for (std::size_t r = 0; r < rows; ++r) {
      const double u = static_cast<double>(r) / static_cast<double>(rows);
      const Vector3 p = SpanPoint(k, u);
      arc += (p - last).magnitude();
      table_.push_back({arc, p, k, u});
      last = p;
    }
  }
  const Vector3 end = SpanPoint(spans_ - 1, 1);
  arc += (end - last).magnitude();
  table_.push_back({arc, end, spans_ - 1, 1});
  for (std::size_t i = 0; i < table_.size(); i += kCoarse) coarse_.push_back(i);
  if (coarse_.back() != table_.size() - 1) coarse_.push_back(table_.size() - 1);
  coarseStep_ = 0;
  // Arc is never shorter than the straight distance, so the longest coarse step is a valid search
  // margin for Project.
  for (std::size_t i = 0; i + 1 < coarse_.size(); ++i)
    coarseStep_ = std::max(coarseStep_, table_[coarse_[i + 1]].arc - table_[coarse_[i]].arc);
}

// Barry-Goldman evaluation: repeated blends between neighbouring points, weighted by knot
// distance. u = 0 puts x on t[1] and yields p[1]; u = 1 yields p[2].
Vector3 Spline::SpanPoint(std::size_t span, double u) const {
  const Segment& s = segments_[span];
  const double* t = s.t;
  const double x = t[1] + (t[2] - t[1]) * u;
  const D3 p0 = ToD(s.p[0]), p1 = ToD(s.p[1]), p2 = ToD(s.p[2]), p3 = ToD(s.p[3]);
  const D3 a1 = Mix(p0, (t[1] - x) / (t[1] - t[0]), p1, (x - t[0]) / (t[1] - t[0]));
  const D3 a2 = Mix(p1, (t[2] - x) / (t[2] - t[1]), p2, (x - t[1]) / (t[2] - t[1]));
  const D3 a3 = Mix(p2, (t[3] - x) / (t[3] - t[2]), p3, (x - t[2]) / (t[3] - t[2]));
  const D3 b1 = Mix(a1, (t[2] - x) / (t[2] - t[0]), a2, (x - t[0]) / (t[2] - t[0]));
  const D3 b2 = Mix(a2, (t[3] - x) / (t[3] - t[1]), a3, (x - t[1]) / (t[3] - t[1]));
  return ToF(Mix(b1, (t[2] - x) / (t[2] - t[1]), b2, (x - t[1]) / (t[2] - t[1])));
}

Vector3 Spline::SpanTangent(std::size_t span, double u) const {
  // The span's polynomial holds beyond 0..1, so a central difference works at the ends too.
  constexpr double h = 1e-3;
  const Vector3 d = SpanPoint(span, u + h) - SpanPoint(span, u - h);
  const float m = d.magnitude();
  if (m > 1e-9f) return d / m;
  // Where the curve stands still, the chord gives the direction; if its two points coincide as
  // well, a fixed forward keeps the result at unit length.
  const Vector3 chord = segments_[span].p[2] - segments_[span].p[1];
  return chord.magnitude() > 1e-9f ? chord.normalized() : Vector3::forward();
}

// On a closed spline 1 becomes 0 and -0.25 becomes 0.75; on an open one they become 1 and 0.
double Spline::ClampPercent(double percent) const {
  if (!std::isfinite(percent)) return 0;
  if (closed_) {
    // A closed spline wraps: 1.25 is a quarter lap.
    percent -= std::floor(percent);
    return percent;
  }
  return std::clamp(percent, 0.0, 1.0);
}

Spline::Place Spline::PlaceAt(double percent) const {
  if (table_.empty()) return {};
  const double arc = ClampPercent(percent) * length();
  // Finds the first row beyond arc, so the row before it is at or below. Between rows at 10.0 and
  // 10.5, an arc of 10.2 gives f = 0.4.
  auto it = std::upper_bound(table_.begin(), table_.end(), arc, [](double a, const Row& r) { return a < r.arc; });
  if (it == table_.end()) return {table_.back().span, table_.back().u};
  if (it == table_.begin()) return {table_.front().span, table_.front().u};
  const Row& b = *it;
  const Row& a = *(it - 1);
  const double f = b.arc > a.arc ? (arc - a.arc) / (b.arc - a.arc) : 0;
  // When b opens the next span its u is 0, which is this span's 1. Using 0 would interpolate
  // backwards: from 0.95, half way must be 0.975.
  const double ub = b.span == a.span ? b.u : 1.0;
  return {a.span, a.u + (ub - a.u) * f};
}

Vector3 Spline::EvaluatePosition(double percent) const {
  if (empty()) return points_.empty() ? Vector3::zero() : points_.front().position;
  const Place p = PlaceAt(percent);
  return SpanPoint(p.span, p.u);
}

SplineSample Spline::Evaluate(double percent) const {
  if (empty()) {
    SplineSample s;
    if (!points_.empty()) s.position = points_.front().position;
    return s;
  }
  return SampleAt(PlaceAt(percent), ClampPercent(percent));
}

SplineSample Spline::SampleAt(Place place, double percent) const {
  SplineSample s;
  s.percent = percent;
  s.position = SpanPoint(place.span, place.u);
  s.forward = SpanTangent(place.span, place.u);
  const std::size_t n = points_.size();
  const SplinePoint& a = points_[place.span % n];
  // The modulo leads the last span of a closed spline back to point 0.
  const SplinePoint& b = points_[(place.span + 1) % n];
  const float u = static_cast<float>(place.u);
  s.size = a.size + (b.size - a.size) * u;
  Vector3 normal = a.normal + (b.normal - a.normal) * u;
  // Opposite normals cancel out half way between two points, and a zero normal would give no
  // sideways direction.
  if (normal.magnitude() < 1e-6f) normal = Vector3::up();
  Vector3 right = Vector3::Cross(normal, s.forward);
  if (right.magnitude() < 1e-4f) {
    // Running along the normal itself (straight up or down): any level right will do.
    right = Vector3::Cross(Vector3::forward(), s.forward);
    if (right.magnitude() < 1e-4f) right = Vector3::right();
  }
  s.right = right.normalized();
  // Up is derived again from forward and right, so the frame stays perpendicular even when the
  // blended normal leans along the road.
  s.up = Vector3::Cross(s.forward, s.right).normalized();
  return s;
}

double Spline::PercentOf(std::size_t row, double f) const {
  const double len = length();
  if (len <= 0) return 0;
  double arc = table_[row].arc;
  if (row + 1 < table_.size()) arc += (table_[row + 1].arc - table_[row].arc) * f;
  const double p = arc / len;
  // The end of a closed spline is its start, so a hit there reports 0 and results stay below 1.
  return closed_ && p >= 1 ? 0 : p;
}

double Spline::Project(Vector3 position) const {
  if (table_.size() < 2) return 0;
  // First pass on every kCoarse-th row; the true nearest place lies within one coarse
  // step of a coarse row no farther than the nearest one plus that step.
  float best2 = std::numeric_limits<float>::max();
  for (std::size_t c : coarse_) best2 = std::min(best2, (table_[c].position - position).sqrMagnitude());
  // With the nearest coarse row 3 m away and a coarse step of 8 m, rows beyond 11 m can't border
  // the nearest place and are skipped.
  const double reach = std::sqrt(static_cast<double>(best2)) + coarseStep_;
  const double reach2 = reach * reach;
  double nearest = std::numeric_limits<double>::max();
  std::size_t nearestRow = 0;
  double nearestF = 0;
  for (std::size_t i = 0; i < coarse_.size(); ++i) {
    if ((table_[coarse_[i]].position - position).sqrMagnitude() > reach2) continue;
    // Searches one coarse step to both sides. The test avoids unsigned wrap-around near row 0, and
    // the upper limit leaves room for reading row r + 1.
    const std::size_t from = coarse_[i] >= kCoarse ? coarse_[i] - kCoarse : 0;
    const std::size_t to = std::min(coarse_[i] + kCoarse, table_.size() - 1);
    for (std::size_t r = from; r < to; ++r) {
      const Vector3 a = table_[r].position, ab = table_[r + 1].position - a;
      const float len2 = ab.sqrMagnitude();
      // Position of the foot point along the chord, held to its ends; a chord of zero length
      // counts as its start.
      const float f = len2 > 0 ? std::clamp(Vector3::Dot(position - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
      const double d = (a + ab * f - position).sqrMagnitude();
      if (d < nearest) {
        nearest = d;
        nearestRow = r;
        nearestF = f;
      }
    }
  }
  return PercentOf(nearestRow, nearestF);
}

// Clamps where evaluation wraps, since wrapping 1 to 0 would make a full lap measure 0. On 400 m,
// 0.25 to 0.75 is 200 m. Reversed limits give 0, so a stretch across the start takes two calls.
double Spline::CalculateLength(double from, double to) const {
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  return std::max(0.0, to - from) * length();
}

}  // namespace tv
