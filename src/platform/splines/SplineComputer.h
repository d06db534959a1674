// The spline toolkit's component: a spline through points handed to it, in world
// space or relative to its object. Rebuild() defers the table to the next frame (many
// edits, one build); RebuildImmediate() builds it now.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/splines/Spline.h"

namespace tv {

class SplineComputer : public Component {
 public:
  void SetPoints(std::vector<SplinePoint> points, SplineSpace space = SplineSpace::World);
  void Close();
  void Rebuild() { dirty_ = true; }
  void RebuildImmediate();
  void Update() override;

  Vector3 EvaluatePosition(double percent);
  SplineSample Evaluate(double percent);
  double Project(Vector3 position);
  double CalculateLength(double from = 0, double to = 1);
  const Spline& spline();
  // Counts builds, so meshes along the spline know when to follow.
  unsigned version() const { return version_; }

 private:
  void EnsureBuilt();
  std::vector<SplinePoint> points_;
  SplineSpace space_ = SplineSpace::World;
  Spline spline_;
  bool dirty_ = true;
  unsigned version_ = 0;
};

}  // namespace tv
