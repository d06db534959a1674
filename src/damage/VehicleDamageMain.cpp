/*
 * Dents the player car's meshes, breaks its glass, switches off lamps and pushes or detaches
 * parts, and can undo all of it. SetUp gives each mesh its own copy and records the starting state
 * in arrays that run parallel to the public lists. Each impact passes through DamageApplication,
 * which changes only the working vertices and flags the meshes it touched; FinalizeDamage then
 * writes the flagged ones to the real meshes, once after a collision's last contact. Repair reads
 * the recorded state back, so list entries must keep their index after SetUp.
 */
#include "damage/VehicleDamageMain.h"

#include <algorithm>
#include <cmath>

#include "damage/DamageRules.h"
#include "damage/DetachablePart.h"
#include "damage/ShatterPart.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/base/math/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Light.h"
#include "platform/vehicle/Axles.h"

namespace tv {

namespace {

// The undamaged look of a deform mesh, written back by a repair.
void WriteBack(Mesh& mesh, const meshVertsMainCar& mv) {
  // Vertices go first, because the recalculated normals and bounds are derived from them. Saved
  // normals are used only when their count matches.
  mesh.vertices = mv.verts;
  if (!mv.initialNormals.empty() && mv.initialNormals.size() == mesh.vertices.size())
    mesh.normals = mv.initialNormals;
  else
    mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  mesh.MarkChanged();
}

}  // namespace

void VehicleDamageMain::Awake() { instance = this; }

void VehicleDamageMain::Start() { SetUp(); }

void VehicleDamageMain::SetUp() {
  // Collisions, scripted hits and Repair may all come before Start, so each calls this. A second
  // run would append the wheels and flares again and record dented meshes as the undamaged state.
  if (setUp_) return;
  setUp_ = true;
  tr = &transform();
  rb = GetComponent<RigidBody>();
  const size_t n = deformMeshes.size();
  // One slot per deform mesh, even a missing one: its null entry here makes the later loops skip
  // it.
  tempMeshes.assign(n, nullptr);
  meshVertices.assign(n, {});
  damagedMeshes.assign(n, false);
  for (size_t i = 0; i < n; ++i) {
    MeshFilter* filter = deformMeshes[i].get();
    if (!filter || !filter->sharedMesh) continue;
    filter->mesh();  // a copy of its own, so cars that share the model keep theirs
    tempMeshes[i] = filter->sharedMesh;
    // This copy gathers the dents of successive hits; initialVerts stays untouched for Repair.
    meshVertices[i].verts = tempMeshes[i]->vertices;
    meshVertices[i].initialVerts = tempMeshes[i]->vertices;
    meshVertices[i].initialNormals = tempMeshes[i]->normals;
  }
  if (auto* axles = GetComponent<vehicle::Axles>()) {
    for (int w = 0; w < 4; ++w)
      if (SceneObject* model = axles->wheel(w).model.get()) displaceParts.emplace_back(*model);
    for (LensFlare* flare : gameObject().GetComponentsInChildren<LensFlare>()) {
      // Flares go in both lists: a hit can push them or switch them off.
      displaceParts.emplace_back(flare->gameObject());
      disabledParts.emplace_back(flare->gameObject());
    }
  }
  // Every pushed part's place is kept, the wheels' and lamps' too: a repaired car
  // with its lamps left where a hit pushed them would not be whole.
  initialPartPositions.clear();
  for (const Ref<SceneObject>& part : displaceParts)
    initialPartPositions.push_back(part ? part->transform().localPosition() : Vector3::zero());
  switchedOff_.assign(disabledParts.size(), false);
}

void VehicleDamageMain::OnCollisionEnter(const Collision& collision) {
  const Vector3 v = collision.relativeVelocity;
  // The threshold is compared with the squared speed: a value of 25 lets through hits faster than
  // 5 m/s.
  if (!(v.sqrMagnitude() > minCollisionMagnitude)) return;
  if (!tagFilter.empty() && !(collision.gameObject && collision.gameObject->CompareTag(tagFilter))) return;
  SetUp();
  if (destructableLod && lodGroup) {
    destructableLod->SetActive(true);
    lodGroup->SetActive(false);
  }
  // An 800 kg body gives 0.8, a 100 kg one is raised to 0.3 and anything from 1000 kg up gives 1.
  // Something without a rigid body counts as 0.7.
  const float massCoeff =
      collision.rigidbody ? Mathf::Clamp(collision.rigidbody->mass() * 0.001f, 0.3f, 1.0f) : 0.7f;
  int ordinal = 0;
  for (const ContactPoint& contact : collision.contacts) {
    ++ordinal;
    if (ordinal == 1) {
      if (crashSnd && !crashClips.empty()) {
        const float speed = v.magnitude();
        const float step = crashSpeedStep > 0 ? crashSpeedStep : 7.0f;
        // At 20 m/s with a step of 7 this picks clip 2, or the last one if there are fewer. The
        // check for an empty list above keeps size() - 1 from wrapping round.
        const size_t hardness = static_cast<size_t>(std::clamp(speed / step, 0.0f, static_cast<float>(crashClips.size() - 1)));
        crashSnd->PlayOneShot(crashClips[hardness], Mathf::Clamp01(speed * 0.1f));
      }
      if (ParticleSystem* s = sparks.get()) {
        s->transform().SetPositionAndRotation(contact.point, Quaternion::LookRotation(v.normalized(), contact.normal));
        s->Play();
      }
    }
    DamageApplication(damage::Impact::AtContact(contact, v, maxCollisionMagnitude, massCoeff));
    if (ordinal >= maxCollisionPoints) break;
  }
  FinalizeDamage();
}

void VehicleDamageMain::DamageApplication(Vector3 damagePoint, Vector3 damageForce, float damageForceLimit,
                                          Vector3 surfaceNormal, const ContactPoint& colPoint, bool useContactPoint,
                                          float massCoeff) {
  DamageApplication(useContactPoint ? damage::Impact::AtContact(colPoint, damageForce, damageForceLimit, massCoeff)
                                    : damage::Impact{damagePoint, damageForce, damageForceLimit, surfaceNormal, massCoeff});
}

// Works in three passes: meshes, then objects to switch off, then parts to push. The order
// matters, since a lamp switched off in the second pass is inactive and the third leaves it alone.
void VehicleDamageMain::DamageApplication(const damage::Impact& impact) {
  SetUp();
  const Vector3 P = impact.point, F = impact.force, N = impact.surfaceNormal;
  const float L = impact.forceLimit, k = impact.massCoeff;
  // damageFactor goes in as the step factor, so it limits how far vertices move but leaves the
  // break radius and the force thresholds as they are.
  const damage::ImpactMeasures im =
      damage::MeasureImpact(F, L, N, P, tr->position(), maxCollisionMagnitude, damageFactor);
  const float e = im.e, s = im.s, m = im.m;
  // With m = 20, s = 1 and k = 0.8, glass and lamps within 1.6 m are reached, and glass breaks if
  // its breakForce is below 16.
  const float breakRadius = 0.1f * m * s * k;
  const float shatterForce = m * s * k;

  damage::Zones world;
  // The zones are built once in world space for the parts; each mesh below gets their centres in
  // its own space.
  world.on = cockpit;
  world.mirrored = duplicateToPassengerSide;
  world.size = cockpitZoneSize;
  world.fade = cockpitZoneFade;
  world.centre = tr->TransformPoint(cockpitZonePos);
  world.mirror = tr->TransformPoint({-cockpitZonePos.x, cockpitZonePos.y, cockpitZonePos.z});

  SceneObject* seamKeeper = nullptr;
  for (size_t i = 0; i < deformMeshes.size(); ++i) {
    MeshFilter* filter = deformMeshes[i].get();
    if (!filter || !tempMeshes[i]) continue;
    const Transform& T = filter->transform();
    damage::VertexStep step;
    step.point = T.InverseTransformPoint(P);
    const Vector3 G = T.InverseTransformDirection(im.Fc);
    step.Y = Vector3::ClampMagnitude(G, im.c);
    step.d = im.d;
    step.e = e;
    step.s = s;
    step.k = k;
    step.zones = world;
    step.zones.centre = T.InverseTransformPoint(world.centre);
    step.zones.mirror = T.InverseTransformPoint(world.mirror);
    step.seamless = seamlessDeform;
    step.perlin = usePerlinNoise;

    if (ShatterPart* part = filter->GetComponent<ShatterPart>()) {
      seamKeeper = part->seamKeeper.get();
      // Shattering comes before the dent, so the same impact also deforms the broken mesh.
      if (Vector3::Distance(T.position(), P) < breakRadius && part->breakForce < shatterForce && !part->shattered) {
        part->Shatter();
        filter->mesh();
        tempMeshes[i] = filter->sharedMesh;
        // The working vertices must belong to the mesh now shown, because FinalizeDamage writes
        // them back whole. initialVerts keeps the unbroken shape.
        meshVertices[i].verts = tempMeshes[i]->vertices;
      }
    }
    // A force limit of 0 ends here, although glass may already have broken: the strength m ignores
    // that limit.
    if (G.sqrMagnitude() == 0) continue;
    Matrix4x4 toSeam;
    if (seamKeeper) {
      // Read right to left: mesh space to world, then world to the seam keeper's space. The matrix
      // has to outlive the DeformVertices call, as the step holds only a pointer.
      toSeam = seamKeeper->transform().worldToLocalMatrix() * T.localToWorldMatrix();
      step.toSeam = &toSeam;
    }
    if (damage::DeformVertices(meshVertices[i].verts, step)) damagedMeshes[i] = true;
  }

  if (switchedOff_.size() < disabledParts.size()) switchedOff_.resize(disabledParts.size(), false);
  for (size_t j = 0; j < disabledParts.size(); ++j) {
    SceneObject* part = disabledParts[j].get();
    if (!part || Vector3::Distance(part->transform().position(), P) >= breakRadius) continue;
    // Noted before the switch-off, and only for an active object, so a lamp that was already dark
    // is not lit by Repair. A later hit leaves an earlier note standing.
    if (part->activeSelf()) switchedOff_[j] = true;
    part->SetActive(false);
  }

  if (im.Fc.sqrMagnitude() == 0) return;
  const Vector3 Z = Vector3::ClampMagnitude(im.Fc, e);
  for (const Ref<SceneObject>& ref : displaceParts) {
    SceneObject* part = ref.get();
    if (!part || !part->activeInHierarchy()) continue;
    Transform& pt = part->transform();
    const Vector3 at = pt.position();
    const float R = damage::ZoneShare(world, at) * k;
    // For e ≈ 2.83 (m = 16) the test below passes up to about 2.5 m. A distance of 0 gives
    // infinity, which min() caps at 0.01e.
    const float h = 0.005f * e / std::pow(Vector3::Distance(at, P), e);
    if (!(h > 0.001f)) continue;
    const Vector3 push = Z * (R * s * std::min(0.01f * e, h));
    pt.position(at + push * 0.5f);
    Transform* parent = pt.parent();
    DetachablePart* D = parent ? parent->gameObject().GetComponent<DetachablePart>() : nullptr;
    if (!D) continue;
    const float force = m * s * R;
    if (!D->detached) {
      // The loose test comes first, so a part with looseForce 10 and breakForce 25 hangs even at a
      // force of 40. Break-off is for parts whose looseForce is negative or not exceeded.
      if (D->looseForce >= 0 && force > D->looseForce) {
        D->initialPos = parent->localPosition();
        D->Detach(true);
      } else if (force > D->breakForce) {
        D->Detach(false);
      }
    } else if (D->hinge) {
      // Pushes add up in the part's local space; DetachablePart::Update drops the hinge once they
      // exceed about 0.32 m (0.1 squared).
      D->displacedAnchor += parent->InverseTransformDirection(push);
    }
  }
}

void VehicleDamageMain::FinalizeDamage() {
  ++finalizeCount_;
  for (size_t i = 0; i < damagedMeshes.size(); ++i) {
    if (!damagedMeshes[i] || !tempMeshes[i]) continue;
    Mesh& mesh = *tempMeshes[i];
    mesh.vertices = meshVertices[i].verts;
    if (calculateNormals) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkChanged();
  }
  // Cleared so that the next call rewrites only meshes hit since this one.
  std::fill(damagedMeshes.begin(), damagedMeshes.end(), false);
}

void VehicleDamageMain::Repair() {
  SetUp();
  for (size_t i = 0; i < deformMeshes.size(); ++i) {
    MeshFilter* filter = deformMeshes[i].get();
    if (!filter) continue;
    if (ShatterPart* part = filter->GetComponent<ShatterPart>(); part && part->shattered) {
      part->shattered = false;
      if (MeshRenderer* r = part->rend.get()) {
        for (const MaterialPtr& m : part->brokenMaterial) {
          if (m)
            r->sharedMaterials = part->initialMat;
          else
            r->enabled(true);
        }
        // A part with no broken look was switched off whole; a repaired car shows it again.
        if (part->brokenMaterial.empty()) r->enabled(true);
      }
      part->Restore();
      if (part->brokenMesh && part->initialMesh) {
        // The model is shared with other cars: the repaired car writes into its own copy.
        filter->sharedMesh = part->initialMesh->Clone();
        // Later dents are written through tempMeshes, so it must follow the mesh now shown.
        tempMeshes[i] = filter->sharedMesh;
      }
    }
    if (!tempMeshes[i]) continue;
    meshVertsMainCar& mv = meshVertices[i];
    mv.verts = mv.initialVerts;
    WriteBack(*tempMeshes[i], mv);
    damagedMeshes[i] = false;
  }
  for (size_t j = 0; j < initialPartPositions.size() && j < displaceParts.size(); ++j) {
    SceneObject* part = displaceParts[j].get();
    if (!part) continue;
    // For a part with its own DetachablePart, Reattach then sets the pose stored there, if it was
    // loose. For a child, this local position holds wherever its parent is moved.
    part->transform().localPosition(initialPartPositions[j]);
    if (auto* own = part->GetComponent<DetachablePart>())
      own->Reattach();
    else if (Transform* parent = part->transform().parent())
      if (auto* D = parent->gameObject().GetComponent<DetachablePart>()) D->Reattach();
  }
  // Only what a hit switched off comes back on: lamps that the lights keep dark stay dark.
  for (size_t j = 0; j < disabledParts.size() && j < switchedOff_.size(); ++j) {
    if (!switchedOff_[j]) continue;
    SetActiveIfAlive(disabledParts[j], true);
    switchedOff_[j] = false;
  }
}

void VehicleDamageMain::OnDestroy() {
  DestroyFallenParts(displaceParts);
  // Another car's Awake may have taken over the instance already; that one must stay.
  if (instance.get() == this) instance = {};
}

void VehicleDamageMain::TestCockpit() {
  const Transform& t = transform();
  auto block = [&](float x, float z, float push) {
    SceneObject& o = scene().CreateObject("CockpitTestBlock");
    o.transform().SetPositionAndRotation(t.position() + t.right() * x + t.forward() * z + t.up() * 0.75f,
                                         t.rotation());
    auto& body = o.AddComponent<RigidBody>();
    body.mass(1);
    o.AddComponent<BoxCollider>(Vector3::one() * 0.7f);
    body.AddForce(t.right() * push, ForceMode::Acceleration);
    // Gone once they have done their work, touched or not.
    Ref<SceneObject> ref(o);
    Invoke("TestCockpitClear", [ref, this] { if (ref) scene().Destroy(*ref.get()); }, 3);
  };
  // Only x and z are used, as the height is fixed above. The growing distance staggers the blocks'
  // arrival, and the passenger side mirrors both x and the push.
  const Vector3 driver[4] = {{-3.5f, 0, -0.7f}, {-4, 0, 0.7f}, {-4.5f, 0, -1.75f}, {-5, 0, 1.75f}};
  for (const Vector3& at : driver) block(at.x, at.z, 1000);
  if (duplicateToPassengerSide)
    for (const Vector3& at : driver) block(-at.x, at.z, -1000);
}

TV_REGISTER_STATICS(VehicleDamageMain, [] { VehicleDamageMain::instance = {}; });

}  // namespace tv
