// A part that can come loose from a car (door, bonnet, bumper, mirror). Detach()
// takes it out of the car's hierarchy as a rigid body of its own, hanging from the
// car on a hinge picked from `joints` or falling free; Reattach() puts it back. The
// damage components decide when and push the hinge's anchor with later hits; a
// hinge pushed far enough lets go.
#pragma once

#include <vector>

#include "damage/PartJoint.h"
#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

namespace tv {

class DetachablePart : public Component {
 public:
  Transform* tr = nullptr;  // its own transform, cached when enabled (valid as long as the component)
  Ref<RigidBody> rb;          // the body it gets when detached
  Ref<RigidBody> parentBody;  // the car's body: the topmost ancestor's
  Ref<SceneObject> initialParent;
  Vector3 initialLocalPos;
  Quaternion initialLocalRot;
  Ref<HingeJoint> hinge;      // the joint it hangs on, or none
  bool detached = false;
  Vector3 initialPos;         // local position in the car; the anchor of the hinge on the car
  float mass = 0.1f;          // kg, > 0; the loose body's
  float drag = 0;             // 1/s, >= 0
  float angularDrag = 0.05f;  // 1/s, >= 0
  float looseForce = -1;      // impact force above which it hangs loose; negative: never
  float breakForce = 25;      // impact force above which it falls off
  float breakForceForHinge = 35;  // N and N·m at which the hinge breaks
  std::vector<PartJoint> joints;  // the hinges it may hang on
  Vector3 initialAnchor;      // the chosen hinge's anchor at detach
  Vector3 displacedAnchor;    // that anchor plus the pushes of later hits
  bool needToSmoothDisplace = false;  // slide by `displacePosition` at the next hinged detach
  bool runDisplace = false;
  bool displaceInit = true;
  Vector3 displaceInitialPosition;
  Vector3 displacePosition;   // m, the slide's offset
  bool displaceComplete = false;
  float displaceTimer = 0;    // 0..1

  void OnEnable() override;
  void Update() override;
  // Makes the part loose; with `makeJoint` it hangs from the car on a hinge.
  void Detach(bool makeJoint);
  // Puts a detached part back where it was.
  void Reattach();
  bool hanging() const { return detached && hinge; }

 private:
  Ref<BoxCollider> looseCollider_;  // added on detach when the part has no collider of its own
  bool enabledOnce_ = false;
};

}  // namespace tv
