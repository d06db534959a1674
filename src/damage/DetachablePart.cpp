#include "damage/DetachablePart.h"

#include "damage/F.h"
#include "platform/base/math/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Renderers.h"

namespace tv {

void DetachablePart::OnEnable() {
  tr = &transform();
  // A loose part switched off and on again keeps the place it had on the car.
  if (enabledOnce_ || detached) return;
  enabledOnce_ = true;
  if (Transform* parent = tr->parent()) {
    initialParent = parent->gameObject();
    initialLocalPos = tr->localPosition();
    initialLocalRot = tr->localRotation();
  }
  parentBody = F::GetTopmostParentComponent<RigidBody>(*tr);
  initialPos = tr->localPosition();
}

void DetachablePart::Detach(bool makeJoint) {
  if (detached) return;
  detached = true;
  if (!tr) tr = &transform();
  if (!parentBody) parentBody = F::GetTopmostParentComponent<RigidBody>(*tr);
  tr->SetParent(nullptr, true);

  // A loose part needs something to land on the road with; the car's own collision
  // shape never included it, so the box comes and goes with the loose state.
  // The part's look may sit on a child (a door skin under its hinge object).
  if (!GetComponentInChildren<Collider>(true)) {
    if (auto* filter = GetComponentInChildren<MeshFilter>(); filter && filter->sharedMesh) {
      const Bounds& b = filter->sharedMesh->bounds();
      const Vector3 size = Vector3::Max(b.size(), Vector3::one() * 0.02f);
      const Vector3 centre = tr->InverseTransformPoint(filter->transform().TransformPoint(b.center));
      looseCollider_ = &gameObject().AddComponent<BoxCollider>(size, centre);
    }
  }
  RigidBody& body = gameObject().AddComponent<RigidBody>();
  body.mass(mass);
  body.drag(drag);
  body.angularDrag(angularDrag);
  body.interpolation(Interpolation::Interpolate);
  rb = &body;

  RigidBody* car = parentBody.get();
  if (!car) return;
  car->mass(car->mass() - mass);
  body.velocity(car->GetPointVelocity(tr->position()));
  body.angularVelocity(car->angularVelocity());
  if (!makeJoint || joints.empty()) return;

  const PartJoint& j = joints[static_cast<size_t>(random().Range(0, static_cast<int>(joints.size())))];
  initialAnchor = displacedAnchor = j.hingeAnchor;
  HingeJoint& h = gameObject().AddComponent<HingeJoint>();
  h.autoConfigureConnectedAnchor(false);
  h.connectedBody(car);
  h.anchor(j.hingeAnchor);
  h.axis(j.hingeAxis);
  h.connectedAnchor(initialPos + j.hingeAnchor);
  h.enableCollision(false);
  h.useLimits(j.useLimits);
  h.limits({j.minLimit, j.maxLimit, j.bounciness});
  h.useSpring(j.useSpring);
  h.spring({j.springForce, j.springDamper, j.springTargetPosition});
  h.breakForce(breakForceForHinge);
  h.breakTorque(breakForceForHinge);
  hinge = &h;
  if (needToSmoothDisplace) runDisplace = true;
}

void DetachablePart::Reattach() {
  if (!detached) return;
  detached = false;
  if (!tr) tr = &transform();
  if (SceneObject* parent = initialParent.get()) tr->SetParent(&parent->transform(), false);
  tr->SetLocalPositionAndRotation(initialLocalPos, initialLocalRot);
  if (RigidBody* car = parentBody.get()) car->mass(car->mass() + mass);
  // At once: a body left until the end of the frame would still pull the part away.
  if (HingeJoint* h = hinge.get()) scene().Destroy(*h), h->enabled(false);
  if (RigidBody* body = rb.get()) scene().Destroy(*body), body->enabled(false);
  if (BoxCollider* box = looseCollider_.get()) scene().Destroy(*box), box->enabled(false);
  hinge = {};
  rb = {};
  looseCollider_ = {};
}

void DetachablePart::Update() {
  HingeJoint* h = hinge.get();
  if (h && (initialAnchor - displacedAnchor).sqrMagnitude() > 0.1f) {
    scene().Destroy(*h);
    h->enabled(false);
    hinge = {};
    h = nullptr;
  }
  if (!runDisplace) return;
  if (displaceInit) {
    displaceInitialPosition = h ? h->anchor() : tr->position();
    displaceInit = false;
  }
  displaceTimer += 15 * time().deltaTime();
  if (displaceTimer >= 1) {
    displaceComplete = true;
    runDisplace = false;
    return;
  }
  const Vector3 at = displaceInitialPosition + displacePosition * Mathf::Clamp01(displaceTimer);
  if (h)
    h->anchor(at);
  else
    tr->position(at);
}

}  // namespace tv
