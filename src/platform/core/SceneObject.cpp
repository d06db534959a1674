/*
 * Takes components through waking, enabling and disabling as their object is attached or switched
 * on and off. Flags on the component keep the hooks paired: Awake runs once, and OnDisable only
 * follows an OnEnable. The active state is cached per object and passed down the tree, parents
 * before children.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Scene.h"

namespace tv {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components go first: they may still look at their object while they die.
  components_.clear();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_ && !pendingDestroy_) Activate(c);
}

void SceneObject::Activate(Component& c) {
  if (c.destroyed_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    scene_.Schedule(c);
    c.Awake();
  }
  // Tested again because Awake may have disabled the component or switched the object off.
  if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_ && !c.destroyed_) {
    // Set before the hook, so that an OnEnable which switches the object off still gets its
    // OnDisable.
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) scene_.QueueStart(c);
  }
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Children depend on this flag alone, so if it is unchanged the subtree needs no visit.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Indexes, not iterators: a hook may add components or children.
  if (now) {
    for (size_t i = 0; i < components_.size(); ++i) {
      // A hook has switched the object off again; the remaining components must stay asleep.
      if (!activeInHierarchy_) break;
      Activate(*components_[i]);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      // Applies to disabled components too, since their sequences depend only on the object being
      // active.
      scene_.StopSequencesOf(c);
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
      }
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
}

void SceneObject::DontDestroyOnLoad() { transform_.root().gameObject().survivesLoad_ = true; }

bool SceneObject::survivesLoad() const {
  // Read from the current root, so an object moved under another root takes on that root's answer.
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().survivesLoad_;
}

void SceneObject::SendCollisionEnter(const Collision& collision) {
  // Indexed because a handler may attach components and reallocate the list.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) c.OnCollisionEnter(collision);
  }
}

void SceneObject::SendTriggerEnter(Collider& other) {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.isActiveAndEnabled()) c.OnTriggerEnter(other);
  }
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children())
      if (c->gameObject().name() == part) {
        // The first child of that name is final: with two children "A", "A/B" fails if only the
        // second has a "B". Inactive children match too, and an empty path gives this transform
        // itself.
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace tv
