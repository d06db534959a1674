#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

using detail::FromBt;
using detail::ToBt;

namespace {

template <class T>
void EraseValue(std::vector<T*>& v, const T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Pose of `t` relative to `ancestor`'s object, composed from the local poses in
// between so that it does not drift as the whole hierarchy moves.
void RelativePose(const Transform& t, const Transform& ancestor, Vector3& pos, Quaternion& rot, Vector3& scale) {
  pos = Vector3::zero();
  rot = Quaternion::identity();
  scale = Vector3::one();
  for (const Transform* x = &t; x && x != &ancestor; x = x->parent()) {
    pos = x->localPosition() + x->localRotation() * Vector3::Scale(x->localScale(), pos);
    rot = x->localRotation() * rot;
    scale = Vector3::Scale(x->localScale(), scale);
  }
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Physics::Physics(Engine& engine, PhysicsSettings settings)
    : engine_(engine), settings_(settings), world_(std::make_unique<detail::World>(*this)) {
  layerMatrix_.fill(0xFFFFFFFFu);
  world_->dynamics->setGravity(ToBt(settings_.gravity));
  world_->dynamics->getSolverInfo().m_numIterations = std::clamp(settings_.solverIterations, 1, 100);
  // Room for a busy road's touching pairs, so the lists do not grow while driving.
  for (auto* pairs : {&touching_, &triggering_, &nowTouching_, &nowTriggering_}) pairs->reserve(256);
}

Physics::~Physics() {
  // Components normally leave before the world; any left over are cut loose.
  for (HingeJoint* j : joints_) {
    j->DropConstraint();
    j->physics_ = nullptr;
  }
  for (Collider* c : colliders_) {
    if (c->staticObject_) world_->dynamics->removeCollisionObject(c->staticObject_.get());
    c->staticObject_.reset();
    c->physics_ = nullptr;
    c->owner_ = nullptr;
    c->attached_ = false;
  }
  for (RigidBody* b : bodies_) {
    RemoveFromWorld(*b);
    b->physics_ = nullptr;
    b->colliders_.clear();
  }
}

Physics& InstallPhysics(Engine& engine, PhysicsSettings settings) {
  if (Physics* p = engine.service<Physics>()) return *p;
  return engine.AddOwnedSystem(std::make_unique<Physics>(engine, settings), Physics::kSystemOrder);
}

Physics& Physics::Of(Engine& engine) {
  if (Physics* p = engine.service<Physics>()) return *p;
  Log::Warning("physics: no world installed; installing one with default settings");
  return InstallPhysics(engine);
}

Physics& Physics::Of(const Component& c) { return Of(c.engine()); }

void Physics::gravity(Vector3 g) {
  settings_.gravity = g;
  world_->dynamics->setGravity(ToBt(g));
  for (RigidBody* b : bodies_) {
    if (!b->body_) continue;
    b->body_->setGravity(b->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
    b->body_->activate();
  }
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                 ") needs layers 0..31; nothing changed");
    return;
  }
  if (GetIgnoreLayerCollision(a, b) != ignore) pairsStale_ = true;
  if (ignore) {
    layerMatrix_[a] &= ~(1u << b);
    layerMatrix_[b] &= ~(1u << a);
  } else {
    layerMatrix_[a] |= 1u << b;
    layerMatrix_[b] |= 1u << a;
  }
  // Contact points are tested against the matrix one by one; pairs the broadphase
  // turned down before are looked for again at the next flush.
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !Collides(a, b);
}

// ---------------------------------------------------------------- registration

void Physics::AddBody(RigidBody& b) {
  b.physics_ = this;
  b.id_ = nextId_++;
  b.dirty_ = true;
  bodies_.push_back(&b);
  const Transform& t = b.transform();
  b.syncedPosition_ = b.previousPosition_ = t.position();
  b.syncedRotation_ = b.previousRotation_ = t.rotation();
  if (!b.body_) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, nullptr);
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserPointer(&b);
    b.body_->setUserIndex(detail::kBodyObject);
  }
  b.body_->setWorldTransform(ToBt(b.syncedPosition_, b.syncedRotation_));
  b.body_->setInterpolationWorldTransform(b.body_->getWorldTransform());
  b.bulletCom_ = Vector3::zero();
  MarkDirty(b);
  // Colliders on it and below it may move over from another body or from static.
  for (Collider* c : colliders_)
    if (&c->transform() == &t || c->transform().IsChildOf(t)) MarkPending(*c);
}

void Physics::RemoveBody(RigidBody& b) {
  DropJointsOf(b);
  RemoveFromWorld(b);
  for (Collider* c : b.colliders_) {
    c->owner_ = nullptr;
    c->attached_ = false;
    c->childIndex_ = -1;
    ForgetPairsOf(c->id_);
    MarkPending(*c);  // goes to a body above, or becomes static
  }
  b.colliders_.clear();
  b.compound_.reset();
  EraseValue(bodies_, &b);
  EraseValue(dirtyBodies_, &b);
  b.physics_ = nullptr;
  b.dirty_ = true;
}

void Physics::AddCollider(Collider& c) {
  c.physics_ = this;
  c.id_ = nextId_++;
  colliders_.push_back(&c);
  MarkPending(c);
}

void Physics::RemoveCollider(Collider& c) {
  DetachCollider(c);
  ForgetPairsOf(c.id_);
  EraseValue(colliders_, &c);
  EraseValue(pendingColliders_, &c);
  c.pending_ = false;
  c.physics_ = nullptr;
}

void Physics::MarkPending(Collider& c) {
  if (c.pending_ || c.physics_ != this) return;
  c.pending_ = true;
  pendingColliders_.push_back(&c);
}

void Physics::MarkDirty(RigidBody& b) {
  if (b.physics_ != this) return;
  if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &b) == dirtyBodies_.end()) dirtyBodies_.push_back(&b);
  b.dirty_ = true;
}

// Runs for every collider on every step: walks the components in place rather than
// collecting them. A body registered here is enabled and not destroyed.
RigidBody* Physics::FindOwner(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* b = dynamic_cast<RigidBody*>(component.get()); b && b->physics_ == this) return b;
  return nullptr;
}

Collider* Physics::Resolve(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == detail::kStaticObject) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != detail::kBodyObject) return nullptr;
  const auto* b = static_cast<const RigidBody*>(o->getUserPointer());
  if (childIndex < 0 || childIndex >= static_cast<int>(b->colliders_.size())) return nullptr;
  return b->colliders_[static_cast<size_t>(childIndex)];
}

// ---------------------------------------------------------------- bringing the world up to date

void Physics::SyncTransforms() { Flush(true); }

void Physics::Flush(bool fullScan) {
  if (pairsStale_) {
    // Out and in again: the broadphase then asks the filter about every pair anew.
    pairsStale_ = false;
    for (RigidBody* b : bodies_)
      if (b->inWorld_) {
        RemoveFromWorld(*b);
        AddToWorld(*b);
      }
    for (Collider* c : colliders_)
      if (c->staticObject_) AttachStatic(*c);
  }
  if (fullScan) {
    for (RigidBody* b : bodies_) SyncBodyPose(*b);
    for (Collider* c : colliders_) SyncCollider(*c, true);
  }
  // Pending ones in id order, so the same scene always builds the same world. The
  // lists are swapped with scratch ones so both keep their memory.
  if (!pendingColliders_.empty()) {
    std::vector<Collider*>& pending = flushColliders_;
    pending.clear();
    pending.swap(pendingColliders_);
    std::sort(pending.begin(), pending.end(), [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
    for (Collider* c : pending) {
      c->pending_ = false;
      if (c->physics_ == this) SyncCollider(*c, false);
    }
    pending.clear();
  }
  if (!dirtyBodies_.empty()) {
    std::vector<RigidBody*>& dirty = flushBodies_;
    dirty.clear();
    dirty.swap(dirtyBodies_);
    std::sort(dirty.begin(), dirty.end(), [](const RigidBody* x, const RigidBody* y) { return x->id_ < y->id_; });
    for (RigidBody* b : dirty)
      if (b->physics_ == this) RebuildBody(*b);
    dirty.clear();
  }
  SyncJoints();
}

// Teleports: a transform that no longer reads what the last step wrote moves the body.
void Physics::SyncBodyPose(RigidBody& b) {
  const Transform& t = b.transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  if (p == b.syncedPosition_ && q == b.syncedRotation_) return;
  // A teleport is drawn where it lands, not blended from where the body was.
  b.syncedPosition_ = b.previousPosition_ = p;
  b.syncedRotation_ = b.previousRotation_ = q;
  if (!b.body_) return;
  const btTransform pose = ToBt(p, q) * btTransform(btQuaternion::getIdentity(), ToBt(b.com_));
  b.bulletCom_ = b.com_;
  const float jump = (pose.getOrigin() - b.body_->getWorldTransform().getOrigin()).length();
  b.body_->setWorldTransform(pose);
  // A kinematic body keeps its old interpolation pose so the step sees it move (and
  // push); a long jump is a respawn, not a move.
  if (!b.isKinematic_ || jump > settings_.kinematicTeleportDistance) b.body_->setInterpolationWorldTransform(pose);
  b.body_->activate(true);
  if (b.inWorld_) world_->dynamics->updateSingleAabb(b.body_.get());
}

void Physics::SyncCollider(Collider& c, bool fullScan) {
  RigidBody* owner = FindOwner(c);
  if (owner != c.owner_ || !c.attached_) {
    DetachCollider(c);
    if (owner) {
      c.owner_ = owner;
      auto at = std::lower_bound(owner->colliders_.begin(), owner->colliders_.end(), &c,
                                 [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
      owner->colliders_.insert(at, &c);
      c.attached_ = true;
      MarkDirty(*owner);
    } else {
      AttachStatic(c);
    }
    return;
  }
  const int layer = c.gameObject().layer();
  if (owner) {
    Vector3 pos, scale;
    Quaternion rot;
    RelativePose(c.transform(), owner->transform(), pos, rot, scale);
    if (c.builtVersion_ != c.version_ || pos != c.syncedPosition_ || rot != c.syncedRotation_ ||
        layer != c.syncedLayer_ || Abs(Vector3::Scale(scale, owner->transform().lossyScale())) != c.builtScale_)
      MarkDirty(*owner);
    return;
  }
  if (!fullScan && c.builtVersion_ == c.version_) return;
  const Transform& t = c.transform();
  if (c.builtVersion_ != c.version_ || Abs(t.lossyScale()) != c.builtScale_) {
    AttachStatic(c);  // new shape
    return;
  }
  if (layer != c.syncedLayer_) {
    AttachStatic(c);  // re-added so the broadphase filters its pairs with the new layer
    return;
  }
  if (t.position() != c.syncedPosition_ || t.rotation() != c.syncedRotation_) PlaceStatic(c);
}

void Physics::DetachCollider(Collider& c) {
  if (c.staticObject_) {
    world_->dynamics->removeCollisionObject(c.staticObject_.get());
    c.staticObject_.reset();
  }
  if (RigidBody* b = c.owner_) {
    EraseValue(b->colliders_, &c);
    // Rebuild now so the compound no longer points at this collider's shape.
    RebuildBody(*b);
  }
  c.owner_ = nullptr;
  c.childIndex_ = -1;
  c.attached_ = false;
}

void Physics::AttachStatic(Collider& c) {
  if (c.staticObject_) {
    world_->dynamics->removeCollisionObject(c.staticObject_.get());
    c.staticObject_.reset();
  }
  const Transform& t = c.transform();
  const Vector3 scale = Abs(t.lossyScale());
  c.shape_ = c.BuildShape(scale);
  c.builtVersion_ = c.version_;
  c.builtScale_ = scale;
  c.staticObject_ = std::make_unique<btCollisionObject>();
  c.staticObject_->setCollisionShape(c.shape_.get());
  c.staticObject_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  c.staticObject_->setUserPointer(&c);
  c.staticObject_->setUserIndex(detail::kStaticObject);
  c.owner_ = nullptr;
  c.attached_ = true;
  c.syncedLayer_ = c.gameObject().layer();
  PlaceStatic(c);
  world_->dynamics->addCollisionObject(c.staticObject_.get(), btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void Physics::PlaceStatic(Collider& c) {
  const Transform& t = c.transform();
  c.syncedPosition_ = t.position();
  c.syncedRotation_ = t.rotation();
  const Vector3 offset = c.ShapeOffset(c.builtScale_);
  c.staticObject_->setWorldTransform(ToBt(c.syncedPosition_ + c.syncedRotation_ * offset, c.syncedRotation_));
  if (c.staticObject_->getBroadphaseHandle()) world_->dynamics->updateSingleAabb(c.staticObject_.get());
}

void Physics::RemoveFromWorld(RigidBody& b) {
  if (!b.inWorld_) return;
  world_->dynamics->removeRigidBody(b.body_.get());
  b.inWorld_ = false;
}

void Physics::AddToWorld(RigidBody& b) {
  if (b.inWorld_) return;
  world_->dynamics->addRigidBody(b.body_.get());
  b.inWorld_ = true;
  // Bullet gives every body the world's gravity when it is added.
  b.body_->setGravity(b.useGravity_ && !b.isKinematic_ ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
}

// Builds the body's compound from its colliders (in id order), its centre of mass,
// inertia and mode, keeping the same Bullet body so velocities and joints survive.
void Physics::RebuildBody(RigidBody& b) {
  if (!b.body_) return;
  EraseValue(dirtyBodies_, &b);
  b.dirty_ = false;
  DropJointsOf(b);
  RemoveFromWorld(b);
  const btTransform oldPose = b.body_->getWorldTransform();
  // The pose the Bullet body has is around the centre of mass it was built with (a new
  // one set since is already in com_).
  const Vector3 oldCom = b.bulletCom_;

  const Transform& bt = b.transform();
  const Vector3 bodyScale = bt.lossyScale();
  std::vector<BodyPart>& children = rebuildParts_;
  children.clear();
  b.layerUnion_ = 0;
  b.hasTrigger_ = false;
  float solidVolume = 0;
  Vector3 centroid;
  for (Collider* c : b.colliders_) {
    Vector3 rel, relScale;
    Quaternion relRot;
    RelativePose(c->transform(), bt, rel, relRot, relScale);
    const Vector3 scale = Abs(Vector3::Scale(relScale, bodyScale));
    if (!c->shape_ || c->builtVersion_ != c->version_ || c->builtScale_ != scale) {
      c->shape_ = c->BuildShape(scale);
      c->builtVersion_ = c->version_;
      c->builtScale_ = scale;
    }
    c->syncedPosition_ = rel;
    c->syncedRotation_ = relRot;
    c->syncedLayer_ = c->gameObject().layer();
    const Vector3 pos = Vector3::Scale(bodyScale, rel) + relRot * c->ShapeOffset(scale);
    const float vol = c->isTrigger_ ? 0.0f : std::max(c->Volume(scale), 1e-9f);
    children.push_back({c, pos, relRot, vol});
    b.layerUnion_ |= Layers::Mask(c->syncedLayer_);
    b.hasTrigger_ |= c->isTrigger_;
    solidVolume += vol;
    centroid += pos * vol;
  }
  b.com_ = b.comExplicit_ ? Vector3::Scale(b.centerOfMass_, bodyScale)
                          : (solidVolume > 0 ? centroid / solidVolume : Vector3::zero());

  // Inertia about the centre of mass: each solid child's own, moved by the parallel-axis
  // rule; only the diagonal is kept (principal axes along the body's).
  // The compound is emptied and refilled rather than made anew: bodies switched between
  // kinematic and dynamic as they near the player are rebuilt while driving.
  Vector3 inertia;
  if (b.compound_) {
    for (int i = b.compound_->getNumChildShapes() - 1; i >= 0; --i) b.compound_->removeChildShapeByIndex(i);
    b.compound_->recalculateLocalAabb();
  } else {
    b.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
  }
  for (size_t i = 0; i < children.size(); ++i) {
    BodyPart& ch = children[i];
    ch.c->childIndex_ = static_cast<int>(i);
    b.compound_->addChildShape(ToBt(ch.pos - b.com_, ch.rot), ch.c->shape_.get());
    if (ch.volume <= 0 || solidVolume <= 0) continue;
    const float m = b.mass_ * ch.volume / solidVolume;
    btVector3 local;
    ch.c->shape_->calculateLocalInertia(m, local);
    const btMatrix3x3 r(ToBt(ch.rot));
    btMatrix3x3 diag;
    diag.setValue(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
    const btMatrix3x3 world = r * diag * r.transpose();
    const Vector3 d = ch.pos - b.com_;
    inertia += Vector3(world[0][0] + m * (d.y * d.y + d.z * d.z), world[1][1] + m * (d.x * d.x + d.z * d.z),
                       world[2][2] + m * (d.x * d.x + d.y * d.y));
  }
  if (solidVolume <= 0) inertia = Vector3::one() * (b.mass_ / 6.0f);  // a unit cube's
  b.inertia_ = inertia;

  btCollisionShape* shape = b.compound_.get();
  if (children.empty()) {
    if (!b.empty_) b.empty_ = std::make_unique<btEmptyShape>();
    shape = b.empty_.get();
  }
  btRigidBody& rb = *b.body_;
  rb.setCollisionShape(shape);
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.isKinematic_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setActivationState(DISABLE_DEACTIVATION);
  } else {
    rb.setMassProps(b.mass_, ToBt(inertia));
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  rb.setCollisionFlags(flags);
  rb.setDamping(0, 0);  // drag is ours (Bullet clamps its damping to 1/s)
  rb.setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
  b.constraints(b.constraints_);  // linear and angular factors
  // Same object pose, new centre of mass.
  const btTransform objectPose = oldPose * btTransform(btQuaternion::getIdentity(), ToBt(-oldCom));
  const btTransform pose = objectPose * btTransform(btQuaternion::getIdentity(), ToBt(b.com_));
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  rb.setCenterOfMassTransform(pose);
  b.bulletCom_ = b.com_;
  rb.updateInertiaTensor();
  AddToWorld(b);
}

void Physics::SceneUnloaded() {
  // Components removed themselves while the old scene was destroyed; forget the events.
  touching_.clear();
  triggering_.clear();
  contactEvents_.clear();
  triggerEvents_.clear();
}

// ---------------------------------------------------------------- the step

void Physics::FixedStep(float dt) {
  if (!(dt > 0)) return;
  stepDt_ = dt;
  Flush(true);
  BeforeStep(dt);
  stepping_ = true;
  nowTouching_.clear();
  nowTriggering_.clear();
  contactEvents_.clear();
  triggerEvents_.clear();
  world_->dynamics->stepSimulation(dt, 0, dt);  // exactly one step of dt
  stepping_ = false;
  ++steps_;
  AfterStep(dt);
  DispatchEvents();
}

void Physics::BeforeStep(float dt) {
  for (RigidBody* b : bodies_) {
    if (!b->body_ || !b->inWorld_) continue;
    btRigidBody& rb = *b->body_;
    if (!b->isKinematic_ && rb.isActive()) {
      // Drag as v / (1 + k dt): stable for any k, unlike Bullet's clamped damping.
      rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + b->drag_ * dt));
      rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + b->angularDrag_ * dt));
    }
    b->preStepVelocity_ = FromBt(rb.getLinearVelocity());
  }
  for (HingeJoint* j : joints_) {
    if (!j->constraint_) continue;
    const float limit = std::min(j->breakForce_, j->breakTorque_);
    j->constraint_->setBreakingImpulseThreshold(std::isfinite(limit) ? limit * dt : SIMD_INFINITY);
    if (!j->useSpring_) continue;
    // Spring about the hinge axis towards the target angle.
    btRigidBody& a = j->constraint_->getRigidBodyA();
    btRigidBody& bb = j->constraint_->getRigidBodyB();
    const btVector3 axis = a.getWorldTransform().getBasis() * j->constraint_->getAFrame().getBasis().getColumn(2);
    const float angle = j->constraint_->getHingeAngle();
    const float rate = (a.getAngularVelocity() - bb.getAngularVelocity()).dot(axis);
    const float torque =
        j->spring_.spring * (j->spring_.targetPosition * SIMD_RADS_PER_DEG - angle) - j->spring_.damper * rate;
    a.applyTorque(axis * torque);
    bb.applyTorque(axis * -torque);
    a.activate();
    bb.activate();
  }
}

void Physics::AfterStep(float) {
  // Broken hinges first: their components go away after this step's events.
  std::vector<HingeJoint*>& broken = brokenJoints_;
  broken.clear();
  for (HingeJoint* j : joints_)
    if (j->constraint_ && !j->constraint_->isEnabled()) broken.push_back(j);
  for (RigidBody* b : bodies_) {
    b->previousPosition_ = b->syncedPosition_;
    b->previousRotation_ = b->syncedRotation_;
    if (!b->body_ || !b->inWorld_ || b->isKinematic_) continue;
    b->MaskVelocities();
    const btTransform& pose = b->body_->getWorldTransform();
    const Quaternion q = FromBt(pose.getRotation()).normalized();
    const Vector3 p = FromBt(pose.getOrigin()) - q * b->bulletCom_;
    Transform& t = b->transform();
    if (p == b->syncedPosition_ && q == b->syncedRotation_) continue;
    t.SetPositionAndRotation(p, q);
    b->syncedPosition_ = t.position();
    b->syncedRotation_ = t.rotation();
  }
  for (HingeJoint* j : broken) {
    Ref<HingeJoint> alive(j);
    j->DropConstraint();
    j->broken_ = true;
    if (j->onBreak) j->onBreak(*j);
    if (alive && !j->gameObject().pendingDestroy()) j->scene().Destroy(*j);
  }
  broken.clear();
}

}  // namespace tv
