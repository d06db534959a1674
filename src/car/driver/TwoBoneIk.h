// Two-bone inverse kinematics for the driver's arms and legs: where the middle joint
// (elbow, knee) goes so that a chain of two bones from `root` reaches `target`,
// bending towards `hint`.
#pragma once

#include "platform/base/math/Vector.h"

namespace tv {

struct TwoBonePose {
  Vector3 middle;   // the elbow or knee
  Vector3 end;      // the hand or foot: the target, or as near as the chain reaches
  bool reached = false;
};

// `upper` and `lower` are the bones' lengths (m, > 0). A target out of reach
// stretches the chain straight towards it; one closer than |upper - lower| folds it.
TwoBonePose SolveTwoBone(Vector3 root, Vector3 target, Vector3 hint, float upper, float lower);

}  // namespace tv
