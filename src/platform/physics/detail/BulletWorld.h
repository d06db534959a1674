// Inside the physics layer only: the Bullet world with its contact-filter hook, and
// conversions between our math types and Bullet's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/base/Math.h"

namespace tv {
class Physics;
namespace detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kBodyObject = 1, kStaticObject = 2, kQueryObject = 3 };

// Decides in the broadphase which pairs are worth testing: layers, and whether
// either side can move.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const Physics& p) : physics(p) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  const Physics& physics;
};

// The Bullet world, with the contact filter run right after collision detection.
struct World {
  explicit World(Physics& owner);
  ~World();

  struct DynamicsWorld : btDiscreteDynamicsWorld {
    DynamicsWorld(Physics& owner, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), owner_(owner) {}
    void performDiscreteCollisionDetection() override;
    Physics& owner_;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  std::unique_ptr<DynamicsWorld> dynamics;
};

// Box shape whose margin never exceeds a fifth of its smallest half extent.
std::unique_ptr<btBoxShape> MakeBox(Vector3 halfExtents);

// The same box on the stack, for one query (no heap memory).
struct QueryBox {
  explicit QueryBox(Vector3 halfExtents);
  btBoxShape shape;
};

}  // namespace detail
}  // namespace tv
