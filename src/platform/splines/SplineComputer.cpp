/*
 * Builds the spline lazily from the points it is given: setters only mark it dirty, and the next
 * query or Update does a single rebuild. Queries go through spline(), which builds first if
 * needed, so they never read a table that is marked dirty. The version rises with each build,
 * which lets followers notice a change by comparing numbers.
 */
#include "platform/splines/SplineComputer.h"

#include "platform/core/Transform.h"

namespace tv {

void SplineComputer::SetPoints(std::vector<SplinePoint> points, SplineSpace space) {
  points_ = std::move(points);
  space_ = space;
  dirty_ = true;
}

void SplineComputer::Close() {
  spline_.Close();
  dirty_ = true;
}

void SplineComputer::RebuildImmediate() {
  std::vector<SplinePoint> world = points_;
  // Converts a copy, so points_ stays relative to the object and a later rebuild applies the
  // transform of that moment instead of transforming twice.
  if (space_ == SplineSpace::Local)
    for (SplinePoint& p : world) {
      p.position = transform().TransformPoint(p.position);
      p.normal = transform().TransformDirection(p.normal);
    }
  spline_.SetPoints(std::move(world));
  spline_.Rebuild();
  dirty_ = false;
  ++version_;
}

void SplineComputer::Update() {
  if (dirty_) RebuildImmediate();
}

void SplineComputer::EnsureBuilt() {
  if (dirty_) RebuildImmediate();
}

const Spline& SplineComputer::spline() {
  EnsureBuilt();
  return spline_;
}

Vector3 SplineComputer::EvaluatePosition(double percent) { return spline().EvaluatePosition(percent); }
SplineSample SplineComputer::Evaluate(double percent) { return spline().Evaluate(percent); }
double SplineComputer::Project(Vector3 position) { return spline().Project(position); }
double SplineComputer::CalculateLength(double from, double to) { return spline().CalculateLength(from, to); }

}  // namespace tv
