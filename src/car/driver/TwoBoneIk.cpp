#include "car/driver/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace tv {

TwoBonePose SolveTwoBone(Vector3 root, Vector3 target, Vector3 hint, float upper, float lower) {
  TwoBonePose p;
  Vector3 toTarget = target - root;
  float d = toTarget.magnitude();
  Vector3 dir = d > 1e-6f ? toTarget / d : Vector3{0, 0, 1};
  const float reach = upper + lower;
  const float fold = std::fabs(upper - lower) + 1e-4f;
  p.reached = d <= reach && d >= fold;
  d = std::clamp(d, fold, reach);
  p.end = root + dir * d;
  // The bend's plane: the chain's line and the hint, side-stepped when the hint lies on it.
  Vector3 bend = (hint - root) - dir * Vector3::Dot(hint - root, dir);
  if (bend.sqrMagnitude() < 1e-8f) {
    bend = Vector3::Cross(dir, std::fabs(dir.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0});
  }
  bend = bend.normalized();
  // Law of cosines: how far along the line the middle joint projects, and how far out.
  const float along = (upper * upper - lower * lower + d * d) / (2 * d);
  const float out = std::sqrt(std::max(0.0f, upper * upper - along * along));
  p.middle = root + dir * along + bend * out;
  return p;
}

}  // namespace tv
