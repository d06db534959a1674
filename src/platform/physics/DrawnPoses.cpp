// Display interpolation: physics steps at a fixed rate while frames come at the
// display's, so a body drawn at its last step's pose moves in uneven jumps (one
// frame with a step, the next without). An interpolated body is drawn instead
// between its last two steps' poses by the share of a step that has passed since.
// Only the drawing sees it: the transforms are put back bit for bit before anything
// else of the frame runs, so the simulation never changes.
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace tv {

namespace {
// Whether the body's drawn pose is a blend; false when it is simply its transform.
bool Blends(const RigidBody& b, bool inWorld, bool kinematic, Vector3 synced, Quaternion syncedRotation) {
  if (b.interpolation() != Interpolation::Interpolate || !inWorld || kinematic) return false;
  // Moved by game code since the step (a teleport not yet seen by the world).
  const Transform& t = b.transform();
  return t.position() == synced && t.rotation() == syncedRotation;
}
}  // namespace

Vector3 RigidBody::drawnPosition() const {
  if (!Blends(*this, inWorld_, isKinematic_, syncedPosition_, syncedRotation_)) return transform().position();
  return Vector3::Lerp(previousPosition_, syncedPosition_, time().fixedStepFraction);
}

Quaternion RigidBody::drawnRotation() const {
  if (!Blends(*this, inWorld_, isKinematic_, syncedPosition_, syncedRotation_)) return transform().rotation();
  return Quaternion::Slerp(previousRotation_, syncedRotation_, time().fixedStepFraction);
}

void Physics::BeforeRender() {
  swapped_.clear();
  const float a = engine_.time().fixedStepFraction;
  for (RigidBody* b : bodies_) {
    if (!Blends(*b, b->inWorld_, b->isKinematic_, b->syncedPosition_, b->syncedRotation_)) continue;
    if (b->previousPosition_ == b->syncedPosition_ && b->previousRotation_ == b->syncedRotation_) continue;  // at rest
    Transform& t = b->transform();
    swapped_.push_back({&t, t.localPosition(), t.localRotation()});
    t.SetPositionAndRotation(Vector3::Lerp(b->previousPosition_, b->syncedPosition_, a),
                             Quaternion::Slerp(b->previousRotation_, b->syncedRotation_, a));
  }
}

void Physics::AfterRender() {
  // Destruction waits for the end of the frame, so every transform is still there.
  for (const SwappedPose& s : swapped_) s.transform->RestoreLocalPose(s.localPosition, s.localRotation);
  swapped_.clear();
}

}  // namespace tv
