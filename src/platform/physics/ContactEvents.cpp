// Contacts and triggers: which collider pairs touch after a step, and the enter
// events for the pairs that began touching, dispatched after the step in id order.
#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

using detail::FromBt;

namespace detail {

void World::DynamicsWorld::performDiscreteCollisionDetection() {
  btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  owner_.FilterContacts();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  return physics.WantsPair(static_cast<const btCollisionObject*>(pa->m_clientObject),
                           static_cast<const btCollisionObject*>(pb->m_clientObject));
}

}  // namespace detail

// Which pairs the broadphase hands on: layers that collide, and a side that can move
// (or a trigger on a body).
bool Physics::WantsPair(const btCollisionObject* a, const btCollisionObject* b) const {
  if (a->getUserIndex() == detail::kQueryObject || b->getUserIndex() == detail::kQueryObject) return true;
  auto bodyOf = [](const btCollisionObject* o) {
    return o->getUserIndex() == detail::kBodyObject ? static_cast<const RigidBody*>(o->getUserPointer()) : nullptr;
  };
  const RigidBody* ba = bodyOf(a);
  const RigidBody* bb = bodyOf(b);
  if (!ba && !bb) return false;  // two statics never meet
  auto info = [](const btCollisionObject* o, const RigidBody* body, uint32_t& layers, bool& trigger) {
    if (body) {
      layers = body->layerUnion_;
      trigger = body->hasTrigger_;
    } else {
      const auto* c = static_cast<const Collider*>(o->getUserPointer());
      layers = Layers::Mask(c->syncedLayer_);
      trigger = c->isTrigger_;
    }
  };
  uint32_t la = 0, lb = 0;
  bool ta = false, tb = false;
  info(a, ba, la, ta);
  info(b, bb, lb, tb);
  // Neither side moves under contact: only trigger events can come of it.
  const bool dynA = ba && !ba->isKinematic_;
  const bool dynB = bb && !bb->isKinematic_;
  if (!dynA && !dynB && !ta && !tb) return false;
  for (uint32_t rest = la; rest; rest &= rest - 1)
    if (layerMatrix_[__builtin_ctz(rest)] & lb) return true;
  return false;
}

void Physics::ForgetPairsOf(uint64_t id) {
  auto touches = [id](const PairKey& k) { return k.a == id || k.b == id; };
  touching_.erase(std::remove_if(touching_.begin(), touching_.end(), touches), touching_.end());
  triggering_.erase(std::remove_if(triggering_.begin(), triggering_.end(), touches), triggering_.end());
}

// Runs inside the Bullet step, right after collision detection and before the solver:
// strips points the solver must not see (triggers, ignored layers, pairs that cannot
// move) and notes which pairs touch, with the velocities they had going in.
void Physics::FilterContacts() {
  btDispatcher* dispatcher = world_->dynamics->getDispatcher();
  const int manifolds = dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const auto* body0 = o0->getUserIndex() == detail::kBodyObject ? static_cast<RigidBody*>(o0->getUserPointer()) : nullptr;
    const auto* body1 = o1->getUserIndex() == detail::kBodyObject ? static_cast<RigidBody*>(o1->getUserPointer()) : nullptr;
    const bool canMove = (body0 && !body0->isKinematic_) || (body1 && !body1->isKinematic_);
    for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      Collider* c0 = Resolve(o0, body0 ? pt.m_index0 : 0);
      Collider* c1 = Resolve(o1, body1 ? pt.m_index1 : 0);
      if (!c0 || !c1 || c0 == c1 || !Collides(c0->syncedLayer_, c1->syncedLayer_)) {
        manifold->removeContactPoint(i);
        continue;
      }
      const bool swap = c1->id_ < c0->id_;
      const PairKey key = swap ? PairKey{c1->id_, c0->id_} : PairKey{c0->id_, c1->id_};
      const float distance = pt.getDistance();
      if (c0->isTrigger_ || c1->isTrigger_) {
        manifold->removeContactPoint(i);
        if (distance >= 0) continue;
        if (std::find(nowTriggering_.begin(), nowTriggering_.end(), key) != nowTriggering_.end()) continue;
        nowTriggering_.push_back(key);
        if (!std::binary_search(triggering_.begin(), triggering_.end(), key))
          triggerEvents_.push_back({key, swap ? c1 : c0, swap ? c0 : c1});
        continue;
      }
      if (!canMove) {
        manifold->removeContactPoint(i);
        continue;
      }
      const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), key);
      // A new contact begins once the surfaces are within the slop; an existing one
      // lasts while Bullet keeps any point for the pair.
      if (!wasTouching && distance > settings_.contactEnterSlop) continue;
      if (std::find(nowTouching_.begin(), nowTouching_.end(), key) == nowTouching_.end()) nowTouching_.push_back(key);
      if (wasTouching) continue;
      auto ev = std::find_if(contactEvents_.begin(), contactEvents_.end(), [&](const ContactEvent& e) { return e.key == key; });
      if (ev == contactEvents_.end()) {
        ContactEvent e;
        e.key = key;
        e.a = swap ? c1 : c0;
        e.b = swap ? c0 : c1;
        RigidBody* ra = const_cast<RigidBody*>(swap ? body1 : body0);
        RigidBody* rb = const_cast<RigidBody*>(swap ? body0 : body1);
        e.bodyA = ra;
        e.bodyB = rb;
        e.velocityA = ra ? FromBt(ra->body_->getLinearVelocity()) : Vector3::zero();
        e.velocityB = rb ? FromBt(rb->body_->getLinearVelocity()) : Vector3::zero();
        if (!spareContactPoints_.empty()) {
          e.points.swap(spareContactPoints_.back());
          spareContactPoints_.pop_back();
        }
        contactEvents_.push_back(std::move(e));
        ev = contactEvents_.end() - 1;
      }
      // Bullet's normal points from object 1 towards object 0; ours from b towards a.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      ContactPoint cp;
      cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      cp.normal = normal;
      cp.thisCollider = ev->a.get();
      cp.otherCollider = ev->b.get();
      cp.separation = distance;
      ev->points.push_back(cp);
    }
  }
}

void Physics::DispatchEvents() {
  // Pairs of sleeping or resting bodies are not tested again; they keep touching.
  auto idle = [&](const PairKey& k) {
    for (uint64_t id : {k.a, k.b}) {
      auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                                 [](const Collider* c, uint64_t v) { return c->id_ < v; });
      if (it == colliders_.end() || (*it)->id_ != id) return false;
      const RigidBody* b = (*it)->owner_;
      if (b && b->body_ && b->body_->isActive()) return false;
    }
    return true;
  };
  for (const PairKey& k : touching_)
    if (idle(k)) nowTouching_.push_back(k);
  for (const PairKey& k : triggering_)
    if (idle(k)) nowTriggering_.push_back(k);
  std::sort(nowTouching_.begin(), nowTouching_.end());
  nowTouching_.erase(std::unique(nowTouching_.begin(), nowTouching_.end()), nowTouching_.end());
  std::sort(nowTriggering_.begin(), nowTriggering_.end());
  nowTriggering_.erase(std::unique(nowTriggering_.begin(), nowTriggering_.end()), nowTriggering_.end());
  touching_.swap(nowTouching_);
  triggering_.swap(nowTriggering_);

  // Swapped out so handlers see a clean slate; both lists keep their memory.
  std::vector<ContactEvent>& contacts = dispatchContacts_;
  contacts.clear();
  contacts.swap(contactEvents_);
  std::vector<TriggerEvent>& triggers = dispatchTriggers_;
  triggers.clear();
  triggers.swap(triggerEvents_);
  std::sort(contacts.begin(), contacts.end(), [](const ContactEvent& x, const ContactEvent& y) { return x.key < y.key; });
  std::sort(triggers.begin(), triggers.end(), [](const TriggerEvent& x, const TriggerEvent& y) { return x.key < y.key; });

  // The collider's object hears it, and the body's object too when that is another one.
  auto sendCollision = [](const Ref<Collider>& self, const Ref<RigidBody>& body, const Collision& c) {
    if (Collider* s = self.get()) {
      SceneObject& own = s->gameObject();
      own.SendCollisionEnter(c);
      if (RigidBody* b = body.get(); b && &b->gameObject() != &own) b->gameObject().SendCollisionEnter(c);
    }
  };
  auto describe = [](const Ref<Collider>& other, const Ref<RigidBody>& otherBody, Vector3 relative) {
    Collision c;
    c.collider = other.get();
    c.rigidbody = otherBody.get();
    c.gameObject = &c.collider->gameObject();
    c.transform = &c.collider->transform();
    c.relativeVelocity = relative;
    return c;
  };
  // The point lists are lent to the Collision each side hears and handed back after,
  // so events allocate nothing once the lists have grown.
  for (ContactEvent& e : contacts) {
    if (!e.a || !e.b) continue;  // destroyed by an earlier handler
    Collision forA = describe(e.b, e.bodyB, e.velocityB - e.velocityA);
    forA.contacts.swap(e.points);
    sendCollision(e.a, e.bodyA, forA);
    forA.contacts.swap(e.points);
    if (!e.a || !e.b) continue;
    Collision forB = describe(e.a, e.bodyA, e.velocityA - e.velocityB);
    forB.contacts.swap(mirroredPoints_);
    forB.contacts.clear();
    for (const ContactPoint& p : e.points) {
      ContactPoint q = p;
      q.normal = -p.normal;
      std::swap(q.thisCollider, q.otherCollider);
      forB.contacts.push_back(q);
    }
    sendCollision(e.b, e.bodyB, forB);
    forB.contacts.swap(mirroredPoints_);
  }
  for (ContactEvent& e : contacts) {
    e.points.clear();
    spareContactPoints_.push_back(std::move(e.points));
  }
  auto sendTrigger = [](Collider& self, Collider& other) {
    SceneObject& own = self.gameObject();
    RigidBody* body = self.attachedRigidbody();
    own.SendTriggerEnter(other);
    if (body && &body->gameObject() != &own) body->gameObject().SendTriggerEnter(other);
  };
  for (TriggerEvent& e : triggers) {
    if (!e.a || !e.b) continue;
    sendTrigger(*e.a, *e.b);
    if (!e.a || !e.b) continue;
    sendTrigger(*e.b, *e.a);
  }
  contacts.clear();
  triggers.clear();
}

}  // namespace tv
