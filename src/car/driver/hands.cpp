/*
 * Fits the driver to the car in every LateUpdate, working in world positions read afresh each
 * time. For a whole figure, Pose takes a limb's joint and target, has SolveTwoBone place the elbow
 * or knee, and lays the bones along the result. In the driver's view no solving is done.
 */
#include "car/driver/hands.h"

#include "car/driver/TwoBoneIk.h"

#include <utility>
#include "platform/core/SceneObject.h"

namespace tv {

void hands::Pose(const Limb& limb, const Ref<SceneObject>& target, const Ref<SceneObject>& hint, float scale,
                 bool kneeForward) {
  // A limb without its joint, a bone or its target keeps the pose it had; the hint and the end
  // piece are optional.
  if (!limb.joint || !limb.upper || !limb.lower || !target) return;
  const Vector3 root = limb.joint->transform().position();
  const Vector3 goal = target->transform().position();
  const Transform& body = limb.joint->transform();
  const Vector3 bendTo = hint ? hint->transform().position()
                              : root + (kneeForward ? body.up() + body.forward() : -body.up() + body.right() * 0.3f);
  // These scaled lengths must match the stretch LateUpdate gives the drawn arms: at 1.2 an upper
  // arm of 0.28 m counts as 0.336 m.
  const TwoBonePose p = SolveTwoBone(root, goal, bendTo, limb.upperLength * scale, limb.lowerLength * scale);
  const Vector3 up = body.up();
  Transform& u = limb.upper->transform();
  u.position(root);
  u.LookAt(p.middle, up);
  Transform& l = limb.lower->transform();
  l.position(p.middle);
  l.LookAt(p.end, up);
  if (limb.end) {
    Transform& e = limb.end->transform();
    // Uses the solved end, not the goal, so the hand stays on the forearm when the goal is out of
    // reach.
    e.position(p.end);
    e.rotation(l.rotation());
  }
}

void hands::LateUpdate() {
  if (!characterMode) {
    // The driver's view: the hand models sit on the grips and turn with the wheel.
    for (auto [model, grip] : {std::pair{&leftHandModel, &leftIkTarget}, std::pair{&rightHandModel, &rightIkTarget}})
      if (*model && *grip) {
        (*model)->transform().position((*grip)->transform().position());
        (*model)->transform().rotation((*grip)->transform().rotation());
      }
    return;
  }
  // Longer arms: the bones' drawn parts stretch along their length.
  for (Limb* arm : {&leftArm, &rightArm})
    for (Ref<SceneObject>* bone : {&arm->upper, &arm->lower})
      if (*bone) (*bone)->transform().localScale({1, 1, armScale});
  Pose(leftArm, leftIkTarget, hintLeft, armScale, false);
  Pose(rightArm, rightIkTarget, hintRight, armScale, false);
  Pose(leftLeg, leftFootTargetCharacter, {}, 1, true);
  Pose(rightLeg, rightFootTargetCharacter, {}, 1, true);
}

}  // namespace tv
