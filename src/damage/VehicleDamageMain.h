// Dents the player's car where it is hit: every strong enough collision moves the
// vertices of the body meshes around the contact (in each mesh's own space), pushes
// small parts near the hit, switches off parts hit directly, breaks glass and lamps
// and lets doors, bonnet and bumpers swing loose or fall off. A crash clip as hard
// as the hit and sparks mark the contact. Repair() puts every vertex and part back
// exactly. Only the look changes: the colliders keep their shape. Scripts hit it
// through DamageTarget's ApplyDamage, each call finalised once.
//
//   auto& damage = car.AddComponent<VehicleDamageMain>();
//   damage.deformMeshes = {bodyFilter, glassFilter};
//   damage.displaceParts = {doorSkin, mirror};
//   damage.ApplyDamage(point, force);   // or hit it in the physics world
//   damage.Repair();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "damage/DamageTarget.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Effects.h"
#include "platform/render/Renderers.h"

namespace tv {

struct meshVertsMainCar {
  std::vector<Vector3> verts;         // working positions, mesh space
  std::vector<Vector3> initialVerts;  // before any damage; a copy of its own
  std::vector<Vector3> initialNormals;  // the undamaged normals, restored with the vertices
};

class VehicleDamageMain : public DamageTarget {
 public:
  static inline Ref<VehicleDamageMain> instance;  // the most recently created

  Ref<AudioSource> crashSnd;
  // The crash sounds from the softest to the hardest: a hit plays the one its
  // impact speed reaches, one more for every crashSpeedStep of speed.
  std::vector<std::shared_ptr<const AudioClip>> crashClips;
  float crashSpeedStep = 7;  // m/s, default 7 (> 0): impact speed from one crash sound to the next
  Ref<ParticleSystem> sparks;
  Transform* tr = nullptr;  // the car's own, cached before the first frame
  Ref<RigidBody> rb;
  float damageFactor = 1;             // scales the step limit; >= 0
  float minCollisionMagnitude = 1;    // (m/s)²: a collision deforms only above this
  float maxCollisionMagnitude = 100;  // m/s: cap on the impact strength
  int maxCollisionPoints = 1;         // contact points of one collision that deform; 0 acts as 1
  bool seamlessDeform = false;        // leave out the projection term
  bool usePerlinNoise = true;
  bool calculateNormals = true;
  std::vector<Ref<MeshFilter>> deformMeshes;
  std::vector<bool> damagedMeshes;
  std::vector<MeshPtr> tempMeshes;
  std::vector<meshVertsMainCar> meshVertices;
  std::vector<Ref<SceneObject>> displaceParts;
  std::vector<Ref<SceneObject>> disabledParts;
  std::vector<Vector3> initialPartPositions;
  Ref<SceneObject> destructableLod, lodGroup;
  std::string tagFilter;  // empty: every collision may deform
  bool cockpit = false;
  Vector3 cockpitZonePos{-0.4f, 0.5f, 0.4f};  // m, car space: the driver's seat
  float cockpitZoneSize = 0.7f;               // m, radius where nothing moves
  float cockpitZoneFade = 0.5f;               // m, width of the ramp outside it
  bool duplicateToPassengerSide = false;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnDestroy() override;

  // One impact on the working vertices and the parts; writes nothing into the meshes.
  void DamageApplication(const damage::Impact& impact);
  // The same with the impact spelled out: at the contact when `useContactPoint`.
  void DamageApplication(Vector3 damagePoint, Vector3 damageForce, float damageForceLimit, Vector3 surfaceNormal,
                         const ContactPoint& colPoint, bool useContactPoint, float massCoeff);
  // Writes the damaged meshes' working vertices into them.
  void FinalizeDamage();
  void Repair();
  // Throws test blocks at the car's sides to show the seat zones at work.
  void TestCockpit();

  int finalizeCount() const { return finalizeCount_; }

 private:
  void Hit(const damage::Impact& impact) override { DamageApplication(impact); }
  void AfterHits() override { FinalizeDamage(); }
  void SetUp();
  bool setUp_ = false;
  int finalizeCount_ = 0;
  std::vector<bool> switchedOff_;  // per disabled part: this component switched it off
};

}  // namespace tv
