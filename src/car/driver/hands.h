// Poses the driver onto the car: the arms reach the grips on the steering wheel by
// two-bone inverse kinematics (elbows towards their hints) and the legs reach the
// pedals; the wheel turns by itself (SteeringWheelTurn), carrying the grips and so the
// hands with it. On the car's own hands object (the driver's view) it places the two
// hand models on the grips instead of posing a figure.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

enum class HandsLength { Default = 0, LittleLong = 1, Long = 2 };

// One arm or leg of a figure: the fixed joint it hangs from and its two bones, each
// an object whose drawn part runs `length` along its local +z.
struct Limb {
  Ref<SceneObject> joint;   // shoulder or hip (moves with the body)
  Ref<SceneObject> upper;   // upper arm or thigh
  Ref<SceneObject> lower;   // forearm or shin
  Ref<SceneObject> end;     // hand or foot
  float upperLength = 0.28f, lowerLength = 0.26f;  // m at arm scale 1
};

class hands : public Component {
 public:
  void LateUpdate() override;

  // Targets in the car (copied into each figure).
  Ref<SceneObject> leftIkTarget, leftIkTarget2, leftIkTarget3, leftIkTarget4, leftIkTarget5;
  Ref<SceneObject> rightIkTarget, rightIkTarget2, rightIkTarget3, rightIkTarget4, rightIkTarget5;
  Ref<SceneObject> hintLeft, hintRight;   // where the elbows point
  Ref<SceneObject> steeringWheel;         // carries the grips; turns about its local y
  Ref<SceneObject> steeringWheelForwardCorrector;  // the wheel's rest frame (may be empty)
  Ref<SceneObject> leftFootTargetCharacter, rightFootTargetCharacter;
  HandsLength handsLength = HandsLength::Default;
  bool characterMode = false;             // poses a whole figure (else the driver's-view hands)

  // The figure's limbs (set by the figure's template; empty on the car's hands object).
  Limb leftArm, rightArm, leftLeg, rightLeg;
  float armScale = 1;                     // the arms' length factor from the figure's avatar
  // The driver's-view hand models, placed on the grips.
  Ref<SceneObject> leftHandModel, rightHandModel;

 private:
  void Pose(const Limb& limb, const Ref<SceneObject>& target, const Ref<SceneObject>& hint, float scale,
            bool kneeForward);
};

}  // namespace tv
