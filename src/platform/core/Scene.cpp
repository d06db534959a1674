/*
 * Runs components, sequences and invokes from lists that callbacks may change during a pass, so
 * entries are marked first and taken out later. A woken component remembers its slot in each hook
 * list; leaving blanks that slot, and RunHook closes the gaps after its pass. A sequence is a
 * stack of coroutine handles that Drive resumes when WaitOver agrees, and SweepSequences frees
 * stopped ones once none is being driven. Destroy only queues; FlushDestroys then calls OnDisable
 * and OnDestroy, cuts the component's sequences, invokes and hook slots, and frees it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace tv {

namespace {
// Game and real time are sums of frame times; allow for their rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

// Destroy only queues here, so objects_ does not change under the loop; the flush then runs the
// callbacks while the scene's lists still exist.
Scene::~Scene() {
  for (const auto& o : objects_)
    if (!o->transform().parent()) Destroy(*o);
  FlushDestroys();
  // A Sequence holds bare handles and has no destructor of its own, so frames still suspended are
  // freed by hand.
  for (Sequence& s : sequences_) DestroyStack(s);
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *owned;
  o.activeSelf_ = active;
  if (parent) o.transform_.SetParent(parent, false);
  // An object made active under an inactive parent still counts as inactive in the hierarchy.
  o.activeInHierarchy_ = active && (!parent || parent->gameObject().activeInHierarchy());
  // The parent's subtree was marked before this child existed. Marking it too makes a later
  // Destroy of the child a no-op, as it goes with the parent.
  if (parent && parent->gameObject().pendingDestroy_) o.pendingDestroy_ = true;
  objects_.push_back(std::move(owned));
  return o;
}

// ---------------------------------------------------------------- passes

void Scene::Schedule(Component& c) {
  // The component must not be listed already: a second entry would overwrite the slot number, and
  // Unschedule could then blank only the newer one.
  for (size_t h = 0; h < hooks_.size(); ++h) {
    c.slots_[h] = static_cast<int32_t>(hooks_[h].size());
    hooks_[h].push_back(&c);
  }
}

void Scene::Unschedule(Component& c) {
  for (size_t h = 0; h < hooks_.size(); ++h) {
    if (c.slots_[h] >= 0) {
      // Blanked, not erased, because RunHook may be walking this list by index and the other
      // components' slot numbers must stay true.
      hooks_[h][static_cast<size_t>(c.slots_[h])] = nullptr;
      hookHoles_[h] = true;
      c.slots_[h] = -1;
    }
  }
}

void Scene::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Component>> batch;
  // Swapped out first, so a component queued by a Start below waits for the next call and cannot
  // disturb this loop. The refs read empty for components destroyed by an earlier Start.
  batch.swap(pendingStart_);
  for (Ref<Component>& ref : batch) {
    Component* c = ref.get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // started when it is enabled again
    c->started_ = true;
    c->Start();
  }
}

void Scene::RunHook(Hook hook) {
  const size_t h = static_cast<size_t>(hook);
  std::vector<Component*>& list = hooks_[h];
  const size_t n = list.size();  // components scheduled during the pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    switch (hook) {
      case Hook::FixedUpdate: c->FixedUpdate(); break;
      case Hook::Update: c->Update(); break;
      case Hook::LateUpdate: c->LateUpdate(); break;
      case Hook::OnGUI: c->OnGUI(); break;
      case Hook::Count: break;
    }
    // A component that does not override the hook is dropped from its pass.
    if (list[i] == c && c->IsDefault(hook)) {
      list[i] = nullptr;
      c->slots_[h] = -1;
      hookHoles_[h] = true;
    }
  }
  // Closes the gaps in order and renumbers the slots: [A, null, C] becomes [A, C], and C's slot
  // goes from 2 to 1.
  if (hookHoles_[h]) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[i]->slots_[h] = static_cast<int32_t>(out);
      list[out++] = list[i];
    }
    list.resize(out);
    hookHoles_[h] = false;
  }
}

// ---------------------------------------------------------------- sequences

uint64_t Scene::StartSequence(Component& owner, Coroutine sequence) {
  Coroutine::Handle h = sequence.release();
  if (!h) return 0;
  if (!owner.gameObject().activeInHierarchy() || owner.destroyed_) {
    h.destroy();  // an inactive object runs no sequences
    return 0;
  }
  sequences_.push_back(Sequence{nextSequenceId_++, &owner, Ref<Component>(owner), {h}});
  Sequence& s = sequences_.back();
  // Copied now, since the sweep below erases the sequence if its first part already ran to the
  // end. The caller then gets an id that matches nothing, and stopping it does nothing.
  const uint64_t id = s.id;
  if (!Drive(s, Phase::Frame)) s.stopped = true;
  SweepSequences();
  return id;
}

void Scene::StopSequence(uint64_t id) {
  for (Sequence& s : sequences_)
    if (s.id == id) s.stopped = true;
  SweepSequences();
}

void Scene::StopSequencesOf(const Component& owner) {
  bool any = false;
  for (Sequence& s : sequences_)
    if (s.owner == &owner) {
      s.stopped = true;
      any = true;
    }
  if (any) SweepSequences();
}

void Scene::DestroyStack(Sequence& s) {
  // Innermost first, so a child's frame is gone before the parent that waits on it.
  for (auto it = s.stack.rbegin(); it != s.stack.rend(); ++it) it->destroy();
  s.stack.clear();
}

void Scene::SweepSequences() {
  if (drivingDepth_ > 0) return;  // a frame may be running; sweep when it is done
  for (auto it = sequences_.begin(); it != sequences_.end();) {
    if (it->stopped) {
      DestroyStack(*it);
      it = sequences_.erase(it);
    } else {
      ++it;
    }
  }
}

// Turns a relative wait into a fixed mark when the coroutine suspends: 2 game seconds asked for at
// time 10 gives until = 12. The frame and end-of-frame waits store the current count and need a
// higher one.
void Scene::Arm(Coroutine::promise_type& p) const {
  const Time& t = engine_.time();
  switch (p.wait) {
    case WaitKind::GameSeconds: p.until = t.time + p.seconds; break;
    case WaitKind::RealSeconds: p.until = t.realtimeSinceStartup + p.seconds; break;
    case WaitKind::NextFrame: p.ticket = t.frameCount; break;
    case WaitKind::EndOfFrame: p.ticket = endOfFramePass_; break;
    default: break;
  }
  p.armed = true;
}

bool Scene::WaitOver(Coroutine::promise_type& p, Phase phase) const {
  const Time& t = engine_.time();
  switch (p.wait) {
    case WaitKind::None: return true;
    // The slack lets a clock that has summed to 0.9999995 satisfy a wait until 1.0, where an exact
    // test would cost one more frame.
    case WaitKind::GameSeconds: return phase == Phase::Frame && t.time + kTimeSlack >= p.until;
    case WaitKind::RealSeconds: return phase == Phase::Frame && t.realtimeSinceStartup + kTimeSlack >= p.until;
    case WaitKind::NextFrame: return phase == Phase::Frame && t.frameCount > p.ticket;
    // RunEndOfFrame raises the pass number before driving. A wait armed during the frame at pass 7
    // ends in pass 8, while one armed within pass 8 holds until pass 9.
    case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame && endOfFramePass_ > p.ticket;
    case WaitKind::Until: return phase == Phase::Frame && p.predicate && p.predicate();
    case WaitKind::Child: return false;
  }
  return false;
}

// Keeps going within one call while children start or finish, and returns true only when the
// innermost coroutine has to wait. False tells the caller to mark the sequence stopped, which also
// happens when the owner is gone or inactive: a sequence does not resume after its object is
// switched off.
bool Scene::Drive(Sequence& s, Phase phase) {
  ++drivingDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{drivingDepth_};
  for (;;) {
    if (s.stopped || s.stack.empty()) return false;
    Component* owner = s.ownerRef.get();
    if (!owner || owner->destroyed_ || !owner->gameObject().activeInHierarchy()) return false;
    Coroutine::Handle h = s.stack.back();
    auto& p = h.promise();
    if (!WaitOver(p, phase)) return true;
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    // The coroutine stopped its own sequence or destroyed its owner while running. Its handles
    // stay on the stack for the sweep to free.
    if (s.stopped) return false;
    if (h.done()) {
      h.destroy();
      s.stack.pop_back();
      if (s.stack.empty()) return false;
      s.stack.back().promise().wait = WaitKind::None;  // the parent goes on at once
      continue;
    }
    if (p.wait == WaitKind::Child) {
      Coroutine::Handle child = p.child;
      p.child = {};
      s.stack.push_back(child);  // its first part runs at once
      continue;
    }
    Arm(p);
    return true;
  }
}

void Scene::RunSequencesAndInvokes() {
  // Invokes first, in the order they were asked for.
  const double now = engine_.time().time;
  // Indexed with a fresh size each time, since a call may add invokes and move the vector's
  // storage. One added with no delay runs in this same pass.
  for (size_t i = 0; i < invokes_.size(); ++i) {
    if (invokes_[i].cancelled) continue;
    Component* owner = invokes_[i].ownerRef.get();
    if (!owner || owner->destroyed_) {
      invokes_[i].cancelled = true;
      continue;
    }
    // Kept, not cancelled: an invoke that falls due while its object is inactive runs once the
    // object is active again.
    if (!owner->gameObject().activeInHierarchy()) continue;
    if (now + kTimeSlack < invokes_[i].due) continue;
    std::function<void()> call = invokes_[i].call;  // the list may grow during the call
    // Settled before the call, so a callback that cancels its own repeat has the last word. A
    // repeat runs at most once per pass and catches up later: due at 1.0 every 0.5, at time 2.2 it
    // runs once and is next due at 1.5.
    if (invokes_[i].repeat >= 0)
      invokes_[i].due += invokes_[i].repeat;
    else
      invokes_[i].cancelled = true;
    call();
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const PendingInvoke& v) { return v.cancelled; }),
                 invokes_.end());

  // A sequence started during this loop joins the end of the list and is visited too; its
  // NextFrame wait holds because the frame count has not moved.
  for (auto it = sequences_.begin(); it != sequences_.end(); ++it)
    if (!it->stopped && !Drive(*it, Phase::Frame)) it->stopped = true;
  SweepSequences();
}

void Scene::RunEndOfFrame() {
  ++endOfFramePass_;
  for (auto it = sequences_.begin(); it != sequences_.end(); ++it)
    if (!it->stopped && !Drive(*it, Phase::EndOfFrame)) it->stopped = true;
  SweepSequences();
}

// ---------------------------------------------------------------- invokes

void Scene::AddInvoke(Component& owner, std::string name, std::function<void()> call, double delay, double repeat) {
  invokes_.push_back(
      PendingInvoke{&owner, Ref<Component>(owner), std::move(name), std::move(call), engine_.time().time + delay, repeat});
}

void Scene::CancelInvokes(const Component& owner, std::string_view name, bool allNames) {
  // Only marks, because this may be called from within an invoke; RunSequencesAndInvokes erases
  // the marked entries after its loop.
  for (PendingInvoke& v : invokes_)
    if (v.owner == &owner && (allNames || v.name == name)) v.cancelled = true;
}

bool Scene::HasInvoke(const Component& owner, std::string_view name, bool anyName) const {
  for (const PendingInvoke& v : invokes_)
    if (!v.cancelled && v.owner == &owner && (anyName || v.name == name)) return true;
  return false;
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is marked but only its top is queued, so destroying a child afterwards
  // queues nothing more.
  for (SceneObject* o : subtree) o->pendingDestroy_ = true;
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
  if (component.pendingDestroy_ || component.destroyed_) return;
  component.pendingDestroy_ = true;
  destroyComponents_.emplace_back(component);
}

void Scene::DestroyImmediate(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) o->pendingDestroy_ = true;
  DestroyNow(object);
}

void Scene::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (size_t i = 0; i < root.transform().children().size(); ++i)
    CollectSubtree(root.transform().children()[i]->gameObject(), out);
}

void Scene::DestroyNow(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  CollectSubtree(root, subtree);
  // OnDisable runs across the whole subtree before the first OnDestroy, so no object in it is torn
  // down while another is still enabled.
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
      }
    }
  }
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      if (c.awoken_) c.OnDestroy();
      StopSequencesOf(c);
      CancelInvokes(c, {}, true);
      Unschedule(c);
    }
  }
  // Taken out of the parent's child list first, or a surviving parent would keep a pointer to a
  // freed transform.
  root.transform().SetParent(nullptr, false);
  for (SceneObject* o : subtree) o->dying_ = true;
  std::vector<std::unique_ptr<SceneObject>> dying;
  for (auto& o : objects_)
    if (o && o->dying_) dying.push_back(std::move(o));
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  // Free the deepest first so no object outlives its parent's transform list.
  for (auto it = dying.rbegin(); it != dying.rend(); ++it) it->reset();
}

void Scene::FlushDestroys() {
  // Callbacks may destroy more things, so this repeats until both queues stay empty. Each round
  // works on a swapped-out batch that new requests cannot alter.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c || c->destroyed_ || c->gameObject().pendingDestroy_) continue;  // goes with its object
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      StopSequencesOf(*c);
      CancelInvokes(*c, {}, true);
      Unschedule(*c);
      auto& list = c->gameObject().components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& u) { return u.get() == c; }),
                 list.end());
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyObjects_);
    for (Ref<SceneObject>& ref : objects) {
      SceneObject* o = ref.get();
      // Empty when the object was already freed, for example by DestroyImmediate after it had been
      // queued.
      if (!o) continue;
      const Transform* p = o->transform().parent();
      if (p && p->gameObject().pendingDestroy_) continue;  // goes with its ancestor
      DestroyNow(*o);
    }
  }
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Component>& r) { return !r; }),
                      pendingStart_.end());
}

void Scene::UnloadForReload() {
  // Only the root's flag is read, so a child goes or stays with its root whatever its own flag
  // says.
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->survivesLoad_) Destroy(*o);
  FlushDestroys();
}

// ---------------------------------------------------------------- finding

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& o : objects_)
      if (o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  // Roots sharing a name are tried in turn: for "Menu/Start", a first "Menu" without an active
  // "Start" does not end the search.
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->name() != rootName) continue;
    Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

}  // namespace tv
