// Ray, shape and overlap queries. Every query first brings in colliders enabled,
// disabled or changed since the last step, and reports nothing it starts inside.
#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace tv {

using detail::FromBt;
using detail::ToBt;

// Answers ray, sweep and overlap queries by running Bullet's tests with callbacks that turn Bullet
// objects back into colliders and apply the caller's filter. Rays go through RayCallback, which
// works out box hits itself and leaves other shapes to Bullet. Sphere and box casts share Sweep,
// which first calls Overlap to learn what the shape touches at its start and then ignores those
// colliders. Callbacks keep hits as fractions of the cast, and the Physics methods scale them to
// distances. Some queries collect into scratch vectors of the Physics object, so their contents
// last only until the next query that uses them.
Transform* CastHit::transform() const { return collider ? &collider->transform() : nullptr; }
SceneObject* CastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// The final filter, applied per collider by every callback here. It runs after SkipObject because
// the parts of one body can differ in layer and trigger flag, which the Bullet object alone cannot
// tell.
bool Physics::Accepts(const Collider& c, const QueryFilter& f) const {
  if (!c.attached_ || &c == f.ignoreCollider) return false;
  if (f.ignoreBody && c.owner_ == f.ignoreBody) return false;
  if (!(f.layerMask & Layers::Mask(c.gameObject().layer()))) return false;
  // A trigger passes only if the filter asks for triggers, or leaves the choice to the global
  // setting and that setting is on.
  if (c.isTrigger_ && !HitsTriggers(f)) return false;
  return true;
}

namespace detail {

// Physics names this struct as a friend, so the callbacks below can reach its private Resolve and
// Accepts through it without being friends themselves.
struct QueryAccess {
  static bool SkipObject(const Physics&, const btCollisionObject* o, const QueryFilter& f) {
    // A coarse test per Bullet object, made before any shape work. A body is dropped only when it
    // is the ignored one; any other object must be marked static, so objects with another mark
    // never reach Resolve.
    if (o->getUserIndex() == kBodyObject)
      return f.ignoreBody && static_cast<const RigidBody*>(o->getUserPointer()) == f.ignoreBody;
    return o->getUserIndex() != kStaticObject;
  }
  static Collider* Resolve(const Physics& p, const btCollisionObject* o, int child) { return p.Resolve(o, child); }
  static bool Accepts(const Physics& p, const Collider& c, const QueryFilter& f) { return p.Accepts(c, f); }
};

namespace {

// Child index of a compound's part from Bullet's shape info (-1 for a static object).
int ChildIndex(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
  // Bullet puts the child's number in m_triangleIndex when it tests a compound, but a triangle's
  // number when it tests a mesh. The field is therefore read for body objects only.
  if (o->getUserIndex() != kBodyObject) return 0;
  return info ? info->m_triangleIndex : -1;
}

// Entry fraction (0..1) and outward normal, in the box's frame, of the segment
// from → to into the box of half extents `h`; false when it misses or starts inside.
bool SegmentIntoBox(const btVector3& from, const btVector3& to, const btVector3& h, btScalar& fraction,
                    btVector3& normal) {
  // Clips the segment against the box's three pairs of faces. The latest entry and the earliest
  // exit bound the part inside, and the axis of the latest entry gives the face that was hit. From
  // (-3,0,0) to (7,0,0) with h = (1,1,1), x gives t0 = 0.2 and t1 = 0.4, so the fraction is 0.2
  // and the normal is (-1,0,0).
  const btVector3 d = to - from;
  btScalar enter = 0, exit = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // The segment runs parallel to these two faces. Dividing by d[i] would give huge or undefined
    // values, so the start alone decides: outside the pair is a miss, between them this axis sets
    // no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (from[i] < -h[i] || from[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - from[i]) / d[i], t1 = (h[i] - from[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    // enter starts at 0, so a start inside the box or exactly on the face it enters by never sets
    // axis. On an exact tie, as at an edge, the lower axis keeps the hit.
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    exit = std::min(exit, t1);
    // This also rejects a box behind the start, where exit falls below 0, and one past the end,
    // where enter rises above 1.
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // starts inside
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

// Hits are kept as CastHit with `distance` holding the fraction along the ray; the
// nearest one in `nearest`, or every one in `all` when it is given (the caller's
// reused memory).
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const Physics& p, const QueryFilter& f, Vector3 from, Vector3 to, std::vector<CastHit>* everyHit)
      : physics(p), filter(f), origin(from), end(to), all(everyHit) {
    // Triangles struck from behind are not reported, so a ray that starts behind a mesh's surface
    // passes out through it.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  // Bullet casts rays onto convex shapes iteratively, which loses precision (and even
  // misses) on boxes far larger than the ray, such as a road slab; boxes, alone or in a
  // body's compound, are hit exactly here and left out of Bullet's cast.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (QueryAccess::SkipObject(physics, o, filter)) return false;
    auto* self = const_cast<RayCallback*>(this);  // Bullet asks through a const hook
    const btCollisionShape* shape = o->getCollisionShape();
    // When only the nearest hit is wanted, HitBox also shortens m_closestHitFraction, so shapes
    // Bullet tests later must be nearer than this box to count.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      self->HitBox(o, 0, static_cast<const btBoxShape&>(*shape), o->getWorldTransform());
      return false;
    }
    if (!shape->isCompound()) return true;
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    bool others = false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound.getChildShape(i);
      if (child->getShapeType() == BOX_SHAPE_PROXYTYPE)
        self->HitBox(o, i, static_cast<const btBoxShape&>(*child), o->getWorldTransform() * compound.getChildTransform(i));
      else
        others = true;
    }
    // If a part that is not a box remains, Bullet casts against the whole compound, boxes
    // included. addSingleResult then has to drop the box results, or those boxes would be reported
    // twice.
    return others;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Each rejection below returns the current m_closestHitFraction unchanged, so the ray is not
    // cut short and a collider behind the rejected one can still be found.
    const int child = ChildIndex(r.m_collisionObject, r.m_localShapeInfo);
    const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
    if (shape->isCompound() && child >= 0 && child < static_cast<const btCompoundShape*>(shape)->getNumChildShapes() &&
        static_cast<const btCompoundShape*>(shape)->getChildShape(child)->getShapeType() == BOX_SHAPE_PROXYTYPE)
      return m_closestHitFraction;  // already hit exactly
    Collider* c = QueryAccess::Resolve(physics, r.m_collisionObject, child);
    if (!c || !QueryAccess::Accepts(physics, *c, filter)) return m_closestHitFraction;
    // A ray that starts inside a shape does not see it.
    if (r.m_hitFraction < 1e-4f && c->ContainsPoint(origin)) return m_closestHitFraction;
    btVector3 n = r.m_hitNormalLocal;
    // Only the rotation is applied, since a normal is a direction and must not pick up the
    // object's position.
    if (!normalInWorldSpace) n = r.m_collisionObject->getWorldTransform().getBasis() * n;
    return Record(c, r.m_collisionObject, r.m_hitFraction, FromBt(n).normalized());
  }
  void HitBox(const btCollisionObject* o, int child, const btBoxShape& box, const btTransform& pose) {
    btScalar fraction = 0;
    btVector3 normal;
    const btTransform inv = pose.inverse();
    // Moving both ends into the box's frame lets a turned box be treated as axis-aligned. The pose
    // does not scale, so the fraction found there also holds along the world ray.
    if (!SegmentIntoBox(inv * ToBt(origin), inv * ToBt(end), box.getHalfExtentsWithMargin(), fraction, normal)) return;
    // Checked before the collider is looked up, to save work. In the collecting mode every hit
    // counts, whatever its distance.
    if (!all && fraction > m_closestHitFraction) return;
    Collider* c = QueryAccess::Resolve(physics, o, o->getUserIndex() == kBodyObject ? child : 0);
    if (!c || !QueryAccess::Accepts(physics, *c, filter)) return;
    Record(c, o, fraction, FromBt(pose.getBasis() * normal).normalized());
  }
  // Collecting leaves the search range at full length so that farther hits still arrive. Otherwise
  // the hit replaces the previous one without comparing them, so callers must pass only hits
  // within m_closestHitFraction.
  btScalar Record(Collider* c, const btCollisionObject* o, float fraction, Vector3 normal) {
    CastHit h;
    h.collider = c;
    h.distance = fraction;
    h.normal = normal;
    if (all) {
      all->push_back(h);
      return m_closestHitFraction;  // keep going
    }
    nearest = h;
    found = true;
    m_closestHitFraction = fraction;
    m_collisionObject = o;
    return fraction;
  }
  const Physics& physics;
  const QueryFilter& filter;
  Vector3 origin, end;
  std::vector<CastHit>* all;
  CastHit nearest;
  bool found = false;
};

// Keeps the nearest accepted hit of a moving convex shape. It holds references to the filter and
// the inside list, so both must outlive the sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const Physics& p, const QueryFilter& f, const std::vector<Collider*>& startInside)
      : physics(p), filter(f), inside(startInside) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !QueryAccess::SkipObject(physics, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = QueryAccess::Resolve(physics, r.m_hitCollisionObject, ChildIndex(r.m_hitCollisionObject, r.m_localShapeInfo));
    if (!c || !QueryAccess::Accepts(physics, *c, filter)) return m_closestHitFraction;
    // The whole collider is ignored, not just the spot touched at the start. A large mesh the
    // shape already touches is not reported even where the sweep meets another part of it.
    if (std::find(inside.begin(), inside.end(), c) != inside.end()) return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    btVector3 n = r.m_hitNormalLocal;
    if (!normalInWorldSpace) n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
    collider = c;
    normal = FromBt(n).normalized();
    point = FromBt(r.m_hitPointLocal);
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  const Physics& physics;
  const QueryFilter& filter;
  const std::vector<Collider*>& inside;
  Collider* collider = nullptr;
  Vector3 normal, point;
};

// Collects the colliders a query shape overlaps. Bullet's own contact test builds a
// list of child algorithms on the heap for every compound it meets, so bodies are
// tested here one part at a time instead; the result is the same set.
struct OverlapCallback : btCollisionWorld::ContactResultCallback, btBroadphaseAabbCallback {
  OverlapCallback(const Physics& p, btCollisionWorld& w, const QueryFilter& f, btCollisionObject& q,
                  std::vector<Collider*>& out)
      : physics(p), world(w), filter(f), query(q), found(out) {}

  // A broadphase candidate: the whole object, or each part of a body near the query.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Returning true tells the broadphase to go on to the next candidate, so a skipped object does
    // not end the search.
    if (o == &query || QueryAccess::SkipObject(physics, o, filter)) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape->isCompound()) {
      Test(o, *const_cast<btCollisionObject*>(o), o->getUserIndex() == kBodyObject ? -1 : 0);
      return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    btVector3 qMin, qMax;
    query.getCollisionShape()->getAabb(query.getWorldTransform(), qMin, qMax);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape* child = compound.getChildShape(i);
      const btTransform pose = o->getWorldTransform() * compound.getChildTransform(i);
      btVector3 cMin, cMax;
      child->getAabb(pose, cMin, cMax);
      if (!TestAabbAgainstAabb2(qMin, qMax, cMin, cMax)) continue;
      // This temporary object only gives the one part a pose in the world. It carries no user
      // data, so Test also receives the real object o, from which the collider is resolved.
      btCollisionObject part;
      part.setCollisionShape(const_cast<btCollisionShape*>(child));
      part.setWorldTransform(pose);
      Test(o, part, i);
    }
    return true;
  }
  void Test(const btCollisionObject* o, btCollisionObject& shapeObject, int child) {
    // addSingleResult must know which object and part are being tested, and the temporary object
    // cannot tell it. Both fields must be set before contactPairTest, which calls back during the
    // call.
    object = o;
    childIndex = child;
    world.contactPairTest(&query, &shapeObject, *this);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    // Bullet may report points that are close but still apart; a positive distance is such a gap.
    // Exact contact, at distance 0, counts as overlap.
    if (cp.getDistance() > 0) return 0;
    Collider* c = QueryAccess::Resolve(physics, object, childIndex);
    // One pair can yield several contact points and a body several parts, so the search keeps each
    // collider in the list once.
    if (c && QueryAccess::Accepts(physics, *c, filter) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }
  const Physics& physics;
  btCollisionWorld& world;
  const QueryFilter& filter;
  btCollisionObject& query;
  std::vector<Collider*>& found;
  const btCollisionObject* object = nullptr;  // what the current pair test is against
  int childIndex = -1;                        // its part (0 for a static object)
};

}  // namespace
}  // namespace detail

namespace {
// Checks and adjusts the arguments of a cast in place. When it returns false a warning has been
// logged and the caller must not cast.
bool PrepareCast(Vector3& direction, float& maxDistance, float cap, const char* what) {
  const float len2 = direction.sqrMagnitude();
  // The comparisons are negated so that NaN fails them too. Very long directions are also refused:
  // a component of 1e20 squares to 1e40, which overflows a float to infinity.
  if (!(len2 >= 1e-12f) || !std::isfinite(len2) || !(maxDistance >= 0)) {
    Log::Warning(std::string("physics: ") + what + " needs a finite non-zero direction and a distance of 0 or more");
    return false;
  }
  direction = direction.normalized();
  // An infinite distance is allowed and is the default. Without the cap, the end point would be
  // infinite, or NaN where a direction component is 0.
  maxDistance = std::min(maxDistance, cap);
  return true;
}
}  // namespace

// On a miss or a bad argument `hit` is left as it was, so callers must check the result before
// reading it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, CastHit& hit, float maxDistance, const QueryFilter& filter) {
  if (!PrepareCast(direction, maxDistance, settings_.maxCastDistance, "Raycast")) return false;
  Flush(false);
  const Vector3 end = origin + direction * maxDistance;
  detail::RayCallback cb(*this, filter, origin, end, nullptr);
  world_->dynamics->rayTest(ToBt(origin), ToBt(end), cb);
  if (!cb.found) return false;
  const CastHit& h = cb.nearest;
  // The callback stored a fraction, so 0.2 on a 10 m ray becomes 2 m.
  hit.distance = h.distance * maxDistance;
  hit.point = origin + direction * hit.distance;
  hit.normal = h.normal;
  hit.collider = h.collider;
  hit.rigidbody = h.collider->owner_;
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter) {
  CastHit hit;
  return Raycast(origin, direction, hit, maxDistance, filter);
}

std::vector<CastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                         const QueryFilter& filter) {
  std::vector<CastHit> out;
  RaycastAll(origin, direction, out, maxDistance, filter);
  return out;
}

void Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<CastHit>& out, float maxDistance,
                         const QueryFilter& filter) {
  // Cleared before the arguments are checked, so a refused cast leaves an empty list and not the
  // previous results.
  out.clear();
  if (!PrepareCast(direction, maxDistance, settings_.maxCastDistance, "RaycastAll")) return;
  Flush(false);
  const Vector3 end = origin + direction * maxDistance;
  std::vector<CastHit>& raw = queryHits_;
  raw.clear();
  detail::RayCallback cb(*this, filter, origin, end, &raw);
  world_->dynamics->rayTest(ToBt(origin), ToBt(end), cb);
  // Sorting must come before the loop below, which keeps the first entry of each collider. With A
  // at 0.5, B at 0.2 and A again at 0.7 on a 10 m ray, the result is B at 2 m and A at 5 m. Equal
  // distances go by id, which keeps the order repeatable.
  std::sort(raw.begin(), raw.end(), [](const CastHit& a, const CastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
  });
  for (const CastHit& h : raw) {
    // A compound reports each child once; a mesh may report several triangles: keep the nearest.
    if (std::any_of(out.begin(), out.end(), [&](const CastHit& o) { return o.collider == h.collider; })) continue;
    CastHit c;
    c.distance = h.distance * maxDistance;
    c.point = origin + direction * c.distance;
    c.normal = h.normal;
    c.collider = h.collider;
    c.rigidbody = h.collider->owner_;
    out.push_back(c);
  }
  raw.clear();
}

// The shape must be convex, because it is cast to btConvexShape below, and `direction` must
// already be normalised. `hit` is written only when the result is true.
bool Physics::Sweep(const btCollisionShape& shape, Vector3 from, Quaternion rotation, Vector3 direction,
                    float maxDistance, const QueryFilter& filter, CastHit& hit, std::vector<Collider*>& inside) {
  Flush(false);
  // What the shape overlaps where it starts is not reported (as rays ignore what they start in).
  Overlap(shape, from, rotation, filter, inside);
  const Vector3 to = from + direction * maxDistance;
  detail::SweepCallback cb(*this, filter, inside);
  // Comes after Overlap on purpose: a cast of length 0 can hit nothing, but the caller still
  // receives the colliders at the start.
  if (maxDistance <= 0) return false;
  world_->dynamics->convexSweepTest(static_cast<const btConvexShape*>(&shape), ToBt(from, rotation), ToBt(to, rotation), cb,
                                    0.0f);
  if (!cb.collider) return false;
  // This is how far the shape's centre travels before contact, not the distance to hit.point. A
  // fraction of 0.25 over 8 m gives 2 m, while the point lies on the surface touched.
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.point = cb.point;
  hit.normal = cb.normal;
  hit.collider = cb.collider;
  hit.rigidbody = cb.collider->owner_;
  return true;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, CastHit& hit, float maxDistance,
                         const QueryFilter& filter, std::vector<Collider*>* startsInside) {
  // Cleared first so that a refused cast does not leave an older set in the caller's list.
  if (startsInside) startsInside->clear();
  if (!PrepareCast(direction, maxDistance, settings_.maxCastDistance, "SphereCast")) return false;
  if (!(radius > 0)) {
    Log::Warning("physics: SphereCast needs a radius above 0");
    return false;
  }
  btSphereShape sphere(radius);
  return Sweep(sphere, origin, Quaternion::identity(), direction, maxDistance, filter, hit,
               startsInside ? *startsInside : queryInside_);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, CastHit& hit, Quaternion orientation,
                      float maxDistance, const QueryFilter& filter) {
  if (!PrepareCast(direction, maxDistance, settings_.maxCastDistance, "BoxCast")) return false;
  if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) {
    Log::Warning("physics: BoxCast needs half extents above 0");
    return false;
  }
  detail::QueryBox box(halfExtents);
  return Sweep(box.shape, center, orientation.normalized(), direction, maxDistance, filter, hit, queryInside_);
}

// Does not call Flush, so each caller must do so first. The broadphase picks objects whose bounds
// meet those of the shape, and OverlapCallback then tests the actual shapes.
void Physics::Overlap(const btCollisionShape& shape, Vector3 center, Quaternion rotation, const QueryFilter& filter,
                      std::vector<Collider*>& out) {
  out.clear();
  // Lives only for this call and is never added to the world, so the query leaves nothing behind
  // for the next step.
  btCollisionObject query;
  query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  query.setWorldTransform(ToBt(center, rotation));
  query.setUserIndex(detail::kQueryObject);
  detail::OverlapCallback cb(*this, *world_->dynamics, filter, query, out);
  btVector3 aabbMin, aabbMax;
  shape.getAabb(query.getWorldTransform(), aabbMin, aabbMax);
  world_->dynamics->getBroadphase()->aabbTest(aabbMin, aabbMax, cb);
  // The broadphase gives candidates in no useful order, so sorting by id makes the result
  // repeatable.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, filter);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           const QueryFilter& filter) {
  std::vector<Collider*> out;
  OverlapBox(center, halfExtents, out, orientation, filter);
  return out;
}

void Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, const QueryFilter& filter) {
  out.clear();
  // A radius of 0, below 0 or NaN gives an empty result without a warning, unlike SphereCast.
  if (!(radius > 0)) return;
  Flush(false);
  btSphereShape sphere(radius);
  Overlap(sphere, center, Quaternion::identity(), filter, out);
}

void Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& out, Quaternion orientation,
                         const QueryFilter& filter) {
  out.clear();
  // As for the sphere, one extent that is not above 0 is enough for a silent empty result.
  if (!(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) return;
  Flush(false);
  detail::QueryBox box(halfExtents);
  Overlap(box.shape, center, orientation.normalized(), filter, out);
}

// Collects and sorts the full set before looking at it, so it costs as much as OverlapSphere and
// does not stop at the first overlap.
bool Physics::CheckSphere(Vector3 center, float radius, const QueryFilter& filter) {
  OverlapSphere(center, radius, queryFound_, filter);
  const bool any = !queryFound_.empty();
  // Drops the collider pointers but keeps the memory for the next check.
  queryFound_.clear();
  return any;
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, const QueryFilter& filter) {
  OverlapBox(center, halfExtents, queryFound_, orientation, filter);
  const bool any = !queryFound_.empty();
  queryFound_.clear();
  return any;
}

}  // namespace tv
