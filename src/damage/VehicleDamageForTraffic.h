// The lighter damage of a traffic car: it moves no vertices. A hit by the player's
// car switches the car to its damageable model, breaks glass and lamps near the
// contact and lets doors, bonnet and bumpers slide, swing loose or fall off. A short
// cooldown keeps one crash from counting many times.
#pragma once

#include <vector>

#include "damage/DamageTarget.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Renderers.h"

namespace tv {

class VehicleDamageForTraffic : public DamageTarget {
 public:
  static constexpr int kLooseLayer = Layers::LooseParts;  // a part hanging loose
  static constexpr int kFixedLayer = Layers::FixedParts;  // a part on the car

  float damageFactor = 1;             // scales the impact strength and the trigger test; >= 0
  float maxCollisionMagnitude = 100;  // m/s: cap on the strength before damageFactor
  int maxCollisionPoints = 2;         // contact points of one collision that count
  float collisionTimeGap = 0.1f;      // s of cooldown after a damaging collision
  std::vector<Ref<MeshFilter>> deformMeshes;  // only those with a ShatterPart take part
  std::vector<Ref<SceneObject>> displaceParts;
  Transform* tr = nullptr;
  float hitTime = 0;                  // s of cooldown left; 0: ready
  std::vector<Vector3> initialPartPositions;
  int colsChecked = 0;
  Ref<SceneObject> destructableLod, lodGroup;

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  // Parts that came off go with the car: a respawned car would otherwise leave them
  // on the road for the rest of the run.
  void OnDestroy() override;

  // One impact on the glass, the lamps and the parts (scripts hit through DamageTarget's
  // ApplyDamage; nothing to finalise).
  void DamageApplication(const damage::Impact& impact);
  // The same with the impact spelled out: at the contact when `useContactPoint`.
  void DamageApplication(Vector3 damagePoint, Vector3 damageForce, float damageForceLimit, Vector3 surfaceNormal,
                         const ContactPoint& colPoint, bool useContactPoint);
  void Repair();

 private:
  void Hit(const damage::Impact& impact) override { DamageApplication(impact); }
};

}  // namespace tv
