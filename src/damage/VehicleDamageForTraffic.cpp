/*
 * Applies player collisions and scripted impacts to a traffic car, changing its glass, lamps and
 * parts but no vertices. A collision must pass the tag, cooldown and speed tests, then its first
 * contacts go one by one through DamageApplication; scripted hits take the same path without those
 * tests. Repair reverses the shattering and puts parts back at the local positions Awake recorded,
 * matched by index with displaceParts.
 */
#include "damage/VehicleDamageForTraffic.h"

#include <algorithm>
#include <cmath>

#include "damage/DamageRules.h"
#include "damage/DetachablePart.h"
#include "damage/ShatterPart.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"

namespace tv {

namespace {
// Moves a reattached part back to the car's layer, or a loose one off it.
void PutOn(DetachablePart& part, int layer) { part.gameObject().layer(layer); }
}  // namespace

void VehicleDamageForTraffic::Awake() {
  tr = &transform();
  initialPartPositions.clear();
  for (const Ref<SceneObject>& part : displaceParts)
    initialPartPositions.push_back(part ? part->transform().localPosition() : Vector3::zero());
}

// Stops at exactly 0, because OnCollisionEnter accepts a hit only when the value equals 0.
void VehicleDamageForTraffic::FixedUpdate() { hitTime = std::max(0.0f, hitTime - time().fixedDeltaTime); }

void VehicleDamageForTraffic::OnCollisionEnter(const Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag(Tags::Player) || hitTime != 0) return;
  const Vector3 v = collision.relativeVelocity;
  // The speed is squared: a factor of 1 needs more than 1 m/s, a factor of 0.25 more than 2 m/s.
  if (!(v.sqrMagnitude() * damageFactor > 1)) return;
  colsChecked = 0;
  hitTime = collisionTimeGap;
  Log::Info("traffic car hit by the player at " + std::to_string(v.magnitude()) + " m/s", name());
  SetActiveIfAlive(destructableLod, true);
  SetActiveIfAlive(lodGroup, false);
  for (const ContactPoint& contact : collision.contacts) {
    ++colsChecked;
    DamageApplication(damage::Impact::AtContact(contact, v, maxCollisionMagnitude));
    // Tested after the impact, so the first contact counts even with a limit of 0.
    if (colsChecked >= maxCollisionPoints) break;
  }
}

void VehicleDamageForTraffic::OnDestroy() {
  DestroyFallenParts(displaceParts);
}

void VehicleDamageForTraffic::DamageApplication(Vector3 damagePoint, Vector3 damageForce, float damageForceLimit,
                                                Vector3 surfaceNormal, const ContactPoint& colPoint,
                                                bool useContactPoint) {
  DamageApplication(useContactPoint ? damage::Impact::AtContact(colPoint, damageForce, damageForceLimit)
                                    : damage::Impact{damagePoint, damageForce, damageForceLimit, surfaceNormal});
}

void VehicleDamageForTraffic::DamageApplication(const damage::Impact& impact) {
  // A scripted hit may arrive before Awake has cached the transform.
  if (!tr) tr = &transform();
  const Vector3 P = impact.point, F = impact.force, N = impact.surfaceNormal;
  const float L = impact.forceLimit;
  // Here damageFactor scales the strength itself, so it affects the break radius, the thresholds
  // and the spread alike.
  const damage::ImpactMeasures im =
      damage::MeasureImpact(F, L, N, P, tr->position(), maxCollisionMagnitude, 1, damageFactor);
  const float m = im.m, e = im.e, s = im.s;
  const float t = m * s;

  for (const Ref<MeshFilter>& ref : deformMeshes) {
    MeshFilter* filter = ref.get();
    ShatterPart* part = filter ? filter->GetComponent<ShatterPart>() : nullptr;
    if (!part) continue;
    // The radius grows with the aligned strength: t = 20 reaches 1.5 m, measured to the mesh
    // object's origin.
    if (Vector3::Distance(filter->transform().position(), P) < 0.075f * t && t > part->breakForce) part->Shatter();
  }

  const Vector3 Z = Vector3::ClampMagnitude(im.Fc, e);
  for (const Ref<SceneObject>& ref : displaceParts) {
    SceneObject* obj = ref.get();
    if (!obj) continue;
    Transform& pt = obj->transform();
    const float dist = Vector3::Distance(pt.position(), P);
    // For m = 16, e is (0.5 × 4)^1.5 ≈ 2.83 and the test below passes up to about 7.4 m. At e = 0
    // the result is 0 and the part is skipped; a distance of 0 gives infinity, which min() caps.
    const float h = 0.01f * e / std::pow(dist, e);
    if (!(h > 0.0001f)) continue;
    if (auto* D = obj->GetComponent<DetachablePart>()) {
      // Set before Detach, which starts the slide only if needToSmoothDisplace is already true.
      D->displacePosition = Z * (s * std::min(0.001f * e, h) * 10);
      D->needToSmoothDisplace = true;
      const float k = m / std::max(1.0f, dist);
      // With looseForce 10 and breakForce 25, a k of 15 leaves the part hanging and 30 drops it.
      if (D->looseForce >= 0 && D->looseForce < k && k < D->breakForce) {
        D->initialPos = pt.localPosition();
        D->Detach(true);
        PutOn(*D, kLooseLayer);
      } else if (k > D->breakForce) {
        D->Detach(false);
      }
    } else if (Transform* parent = pt.parent()) {
      auto* D = parent->gameObject().GetComponent<DetachablePart>();
      if (!D) continue;
      if (D->detached) {
        if (D->hinge) D->displacedAnchor += parent->InverseTransformDirection(Z * (s * std::min(0.01f * e, h)));
      } else if (D->looseForce >= 0 && t > D->looseForce) {
        // Detach builds the hinge's anchor on the car from initialPos, so it is refreshed first.
        D->initialPos = parent->localPosition();
        D->Detach(true);
        PutOn(*D, kLooseLayer);
      } else if (t > D->breakForce) {
        D->Detach(false);
      }
    }
  }
}

void VehicleDamageForTraffic::Repair() {
  for (const Ref<MeshFilter>& ref : deformMeshes) {
    MeshFilter* filter = ref.get();
    ShatterPart* part = filter ? filter->GetComponent<ShatterPart>() : nullptr;
    if (!part || part->initialMat.empty() || !part->shattered) continue;
    part->shattered = false;
    if (MeshRenderer* r = part->rend.get()) {
      for (const MaterialPtr& mat : part->brokenMaterial) {
        if (mat)
          r->sharedMaterials = part->initialMat;
        else
          r->enabled(true);
      }
      if (part->brokenMaterial.empty()) r->enabled(true);
    }
    // The shared mesh can go back uncopied, since this class writes no vertices.
    if (part->brokenMesh && part->initialMesh) filter->sharedMesh = part->initialMesh;
    part->Restore();
  }
  for (size_t j = 0; j < displaceParts.size() && j < initialPartPositions.size(); ++j) {
    SceneObject* obj = displaceParts[j].get();
    if (!obj) continue;
    obj->transform().localPosition(initialPartPositions[j]);
    // The listed object may be only the look under a hinge object; then the parent holds the
    // component.
    DetachablePart* D = obj->GetComponent<DetachablePart>();
    if (!D)
      if (Transform* parent = obj->transform().parent()) D = parent->gameObject().GetComponent<DetachablePart>();
    if (!D) continue;
    D->Reattach();
    PutOn(*D, kFixedLayer);
  }
}

}  // namespace tv
