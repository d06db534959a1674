// A centripetal Catmull-Rom spline through a list of points, open or closed, with
// an arc-length table so that a percent is a fraction of the length: percent 0 is
// the first point, 0.5 is half way along, 1 is the end (the first point again when
// closed). Centripetal knots keep each span free of cusps and loops.
//
//   Spline s;
//   s.SetPoints(points);
//   s.Close();
//   s.Rebuild();
//   SplineSample at = s.Evaluate(0.25);   // a quarter of the way round
//   double p = s.Project(carPosition);    // nearest place, as a percent
#pragma once

#include <cstddef>
#include <vector>

#include "platform/splines/SplinePoint.h"

namespace tv {

class Spline {
 public:
  void SetPoints(std::vector<SplinePoint> points);
  const std::vector<SplinePoint>& points() const { return points_; }
  void Close() { closed_ = true; }
  void Open() { closed_ = false; }
  bool closed() const { return closed_; }

  // Builds the arc-length table; Evaluate and Project use the last build. Needs at
  // least two points (a closed spline three); fewer leave the spline empty.
  void Rebuild();
  bool empty() const { return spans_ == 0; }

  Vector3 EvaluatePosition(double percent) const;
  SplineSample Evaluate(double percent) const;
  // The percent of the place on the spline nearest to `position`.
  double Project(Vector3 position) const;
  // Length along the spline between two percents (from <= to), in world units.
  double CalculateLength(double from = 0, double to = 1) const;
  double length() const { return table_.empty() ? 0 : table_.back().arc; }

  // Span index and span parameter (0..1) of a percent, and back.
  struct Place {
    std::size_t span = 0;
    double u = 0;
  };
  Place PlaceAt(double percent) const;
  // The curve itself at a span parameter, outside the arc-length table.
  Vector3 EvaluateSpan(std::size_t span, double u) const { return SpanPoint(span, u); }
  std::size_t spanCount() const { return spans_; }

 private:
  struct Row {
    double arc;     // length from the start to this sample
    Vector3 position;
    std::size_t span;
    double u;
  };
  struct Segment {
    Vector3 p[4];
    double t[4];  // centripetal knots
  };
  Vector3 SpanPoint(std::size_t span, double u) const;
  Vector3 SpanTangent(std::size_t span, double u) const;
  SplineSample SampleAt(Place place, double percent) const;
  double PercentOf(std::size_t row, double u) const;
  double ClampPercent(double percent) const;

  std::vector<SplinePoint> points_;
  bool closed_ = false;
  std::size_t spans_ = 0;
  std::vector<Segment> segments_;
  std::vector<Row> table_;          // fine samples, for length and evaluation
  std::vector<std::size_t> coarse_; // every kCoarse-th row, for a quick first pass of Project
  double coarseStep_ = 0;           // longest arc between two coarse rows
};

}  // namespace tv
