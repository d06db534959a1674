/*
 * Turns each scripted request into impacts for the derived car's Hit, then calls AfterHits once at
 * the end, even for an empty list of points, so finishing work is not repeated for every point.
 */
#include "damage/DamageTarget.h"

#include "damage/DetachablePart.h"
#include "platform/core/Scene.h"

namespace tv {

void DamageTarget::ApplyDamage(const ContactPoint& colPoint, Vector3 colVel, float damageForceLimit) {
  Hit(damage::Impact::AtContact(colPoint, colVel, damageForceLimit));
  AfterHits();
}

void DamageTarget::ApplyDamage(Vector3 damagePoint, Vector3 damageForce, float damageForceLimit) {
  Hit(damage::Impact::AtPoint(damagePoint, damageForce, damageForceLimit));
  AfterHits();
}

void DamageTarget::ApplyDamage(std::span<const Vector3> damagePoints, Vector3 damageForce, float damageForceLimit) {
  for (const Vector3& p : damagePoints) Hit(damage::Impact::AtPoint(p, damageForce, damageForceLimit));
  AfterHits();
}

void DamageTarget::DestroyFallenParts(const std::vector<Ref<SceneObject>>& parts) {
  for (const Ref<SceneObject>& ref : parts) {
    SceneObject* part = ref.get();
    if (!part || part->pendingDestroy()) continue;
    Transform* parent = part->transform().parent();
    // Detach leaves a loose part without a parent, hanging or not, so a parentless one has left
    // the car. The other branch finds a visible child under such a part.
    if (part->GetComponent<DetachablePart>() && !parent) {
      scene().Destroy(*part);
    } else if (parent && parent->gameObject().GetComponent<DetachablePart>() && !parent->parent()) {
      scene().Destroy(parent->gameObject());
    }
  }
}

}  // namespace tv
