// The physics world: an engine system that steps Bullet once per engine fixed step
// (with the engine's fixedDeltaTime, no sub-steps), keeps bodies and transforms in
// step, dispatches contact and trigger events after the step in a stable order, and
// answers ray, shape and overlap queries.
//
//   InstallPhysics(engine);                       // once, before the scene is built
//   Physics& physics = Physics::Of(*this);        // from any component
//   CastHit hit;
//   if (physics.Raycast(origin, Vector3::down(), hit, 5, {.layerMask = ~Layers::Mask(Layers::ColliderForTC)}))
//     ...hit.distance, hit.collider...
//
// Queries see colliders as they were at the last step, plus every collider enabled,
// disabled or changed since (those are brought in before the query). Call
// SyncTransforms() first if objects were moved by hand since the step and the query
// must see that.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btCollisionObject;

namespace tv {

class Collider;
class RigidBody;
class HingeJoint;
namespace detail {
struct World;
struct PairFilter;
struct QueryAccess;
}  // namespace detail

class Physics : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 100;  // after game systems that feed the step

  explicit Physics(Engine& engine, PhysicsSettings settings = {});
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The engine's world; installs one (with a log line) if the program forgot to.
  static Physics& Of(const Component& c);
  static Physics& Of(Engine& engine);

  Vector3 gravity() const { return settings_.gravity; }
  void gravity(Vector3 g);
  bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
  void queriesHitTriggers(bool on) { settings_.queriesHitTriggers = on; }
  const PhysicsSettings& settings() const { return settings_; }

  // The 32 × 32 layer collision matrix (symmetric; everything collides by default).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Ray and shape casts: the first hit along `direction` (normalised here) within
  // `maxDistance`. A cast does not report a collider that it starts inside.
  bool Raycast(Vector3 origin, Vector3 direction, CastHit& hit, float maxDistance = kInfinity,
               const QueryFilter& filter = {});
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity, const QueryFilter& filter = {});
  std::vector<CastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                  const QueryFilter& filter = {});  // nearest first
  // The same into `out` (cleared first), reusing its memory: for casts made every frame.
  void RaycastAll(Vector3 origin, Vector3 direction, std::vector<CastHit>& out, float maxDistance = kInfinity,
                  const QueryFilter& filter = {});
  // `startsInside`, when given, receives what the sphere overlaps where it starts (in id
  // order): the cast finds that set anyway, so a caller that needs it queries once.
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, CastHit& hit, float maxDistance = kInfinity,
                  const QueryFilter& filter = {}, std::vector<Collider*>* startsInside = nullptr);
  bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, CastHit& hit,
               Quaternion orientation = Quaternion::identity(), float maxDistance = kInfinity,
               const QueryFilter& filter = {});
  // Colliders overlapping a volume now, in id order.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, const QueryFilter& filter = {});
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                                    const QueryFilter& filter = {});
  // The same into `out` (cleared first), reusing its memory.
  void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, const QueryFilter& filter = {});
  void OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& out,
                  Quaternion orientation = Quaternion::identity(), const QueryFilter& filter = {});
  bool CheckSphere(Vector3 center, float radius, const QueryFilter& filter = {});
  bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                const QueryFilter& filter = {});

  // Brings every transform moved by hand since the last step into the world now.
  void SyncTransforms();

  // Counts for tests and the run report.
  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  uint64_t stepCount() const { return steps_; }

  // EngineSystem
  void FixedStep(float dt) override;
  void SceneUnloaded() override;
  // Interpolated bodies are moved to their drawn pose while the frame is drawn, and
  // back to their simulated pose afterwards (DrawnPoses.cpp).
  void BeforeRender() override;
  void AfterRender() override;

 private:
  friend class RigidBody;
  friend class Collider;
  friend class HingeJoint;
  friend struct detail::World;
  friend struct detail::QueryAccess;
  friend struct detail::PairFilter;

  struct PairKey {
    uint64_t a, b;  // collider ids, a < b
    auto operator<=>(const PairKey&) const = default;
  };
  struct ContactEvent {
    PairKey key;
    Ref<Collider> a, b;
    Ref<RigidBody> bodyA, bodyB;
    Vector3 velocityA, velocityB;  // m/s before the step
    std::vector<ContactPoint> points;  // seen from a: normals point from b towards a
  };
  struct TriggerEvent {
    PairKey key;
    Ref<Collider> a, b;
  };
  struct BodyPart {  // one collider of a body being rebuilt
    Collider* c;
    Vector3 pos;  // collider shape centre in the body frame (scaled)
    Quaternion rot;
    float volume;
  };

  // Registration, from the components' OnEnable / OnDisable.
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(HingeJoint& joint);
  void RemoveJoint(HingeJoint& joint);
  void MarkPending(Collider& collider);
  void MarkDirty(RigidBody& body);

  // Bringing the world up to date.
  void Flush(bool fullScan);
  void SyncCollider(Collider& c, bool fullScan);
  void SyncBodyPose(RigidBody& b);
  void RebuildBody(RigidBody& b);
  void DetachCollider(Collider& c);
  void AttachStatic(Collider& c);
  void PlaceStatic(Collider& c);
  void RemoveFromWorld(RigidBody& b);
  void AddToWorld(RigidBody& b);
  void DropJointsOf(const RigidBody& b);
  void SyncJoints();
  void ForgetPairsOf(uint64_t colliderId);
  RigidBody* FindOwner(const Collider& c) const;
  Collider* Resolve(const btCollisionObject* object, int childIndex) const;
  bool WantsPair(const btCollisionObject* a, const btCollisionObject* b) const;
  bool Collides(int layerA, int layerB) const { return (layerMatrix_[layerA & 31] >> (layerB & 31)) & 1u; }

  // The step.
  void BeforeStep(float dt);
  void AfterStep(float dt);
  void FilterContacts();  // inside the Bullet step, after collision detection
  void DispatchEvents();

  bool HitsTriggers(const QueryFilter& f) const {
    return f.triggers == QueryTriggers::UseGlobal ? settings_.queriesHitTriggers : f.triggers == QueryTriggers::Collide;
  }
  bool Accepts(const Collider& c, const QueryFilter& f) const;
  // `inside` receives what the shape overlaps at `from`, which the sweep does not report.
  bool Sweep(const btCollisionShape& shape, Vector3 from, Quaternion rotation, Vector3 direction, float maxDistance,
             const QueryFilter& filter, CastHit& hit, std::vector<Collider*>& inside);
  // Fills `out` (cleared first) with the colliders overlapping the shape, in id order.
  void Overlap(const btCollisionShape& shape, Vector3 center, Quaternion rotation, const QueryFilter& filter,
               std::vector<Collider*>& out);

  Engine& engine_;
  PhysicsSettings settings_;
  std::unique_ptr<detail::World> world_;
  std::array<uint32_t, 32> layerMatrix_;
  std::vector<RigidBody*> bodies_;     // registered, by id
  struct SwappedPose {  // a body shown at its drawn pose during this frame's drawing
    Transform* transform;
    Vector3 localPosition;
    Quaternion localRotation;
  };
  std::vector<SwappedPose> swapped_;
  std::vector<Collider*> colliders_;   // registered, by id
  std::vector<HingeJoint*> joints_;    // registered, by id
  std::vector<Collider*> pendingColliders_;
  std::vector<RigidBody*> dirtyBodies_;
  uint64_t nextId_ = 1;
  uint64_t steps_ = 0;
  float stepDt_ = 0.02f;
  bool stepping_ = false;
  bool pairsStale_ = false;  // the layer matrix changed: pairs must be filtered again
  // Pairs touching after the last step, sorted; and what the current step found.
  std::vector<PairKey> touching_, triggering_;
  std::vector<PairKey> nowTouching_, nowTriggering_;
  std::vector<ContactEvent> contactEvents_;
  std::vector<TriggerEvent> triggerEvents_;
  // Scratch memory reused every step and query (cleared, never freed), so steady
  // frames do not allocate. Queries may run from event handlers, so the step and the
  // queries keep separate ones; no query runs inside another.
  std::vector<Collider*> flushColliders_;
  std::vector<RigidBody*> flushBodies_;
  std::vector<HingeJoint*> brokenJoints_;
  std::vector<BodyPart> rebuildParts_;
  std::vector<ContactEvent> dispatchContacts_;
  std::vector<TriggerEvent> dispatchTriggers_;
  std::vector<std::vector<ContactPoint>> spareContactPoints_;  // point lists of past events
  std::vector<ContactPoint> mirroredPoints_;                    // the second side's view of an event
  std::vector<Collider*> queryInside_;
  std::vector<Collider*> queryFound_;
  std::vector<CastHit> queryHits_;
};

// Creates the world, registers it as the engine's Physics service and system; returns
// the one already there if called twice.
Physics& InstallPhysics(Engine& engine, PhysicsSettings settings = {});

}  // namespace tv
