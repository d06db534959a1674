// The scene: owns every scene object, runs the per-frame passes over their
// components, the timed sequences and invokes, and deferred destruction.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/SceneObject.h"

namespace tv {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  // A new object, under `parent` when given. An object made inactive wakes its
  // components only when it is switched on.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);

  // Destruction is deferred to the end of the frame; until then the object is whole.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // At once, for tools and tests; never from inside a component of the object itself.
  void DestroyImmediate(SceneObject& object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  // An active object by name, or by a path from a root ("Menu/Start").
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> roots() const;
  size_t objectCount() const { return objects_.size(); }

  // The frame's passes, called by the engine in order.
  void RunPendingStarts();
  void RunHook(Hook hook);
  void RunSequencesAndInvokes();
  void RunEndOfFrame();
  void FlushDestroys();
  // Destroys every object that does not survive loads (before the scene is rebuilt).
  void UnloadForReload();

  // Used by components; see Component.
  uint64_t StartSequence(Component& owner, Coroutine sequence);
  void StopSequence(uint64_t id);
  void StopSequencesOf(const Component& owner);
  void AddInvoke(Component& owner, std::string name, std::function<void()> call, double delay, double repeat);
  void CancelInvokes(const Component& owner, std::string_view name, bool allNames);
  bool HasInvoke(const Component& owner, std::string_view name, bool anyName) const;

  // Registration of woken components with the per-frame passes.
  void Schedule(Component& c);
  void Unschedule(Component& c);
  void QueueStart(Component& c) { pendingStart_.emplace_back(c); }
  size_t scheduledCount(Hook hook) const { return hooks_[static_cast<size_t>(hook)].size(); }

 private:
  struct Sequence {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    std::vector<Coroutine::Handle> stack;  // innermost last
    bool stopped = false;
  };
  struct PendingInvoke {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    std::function<void()> call;
    double due;     // game time
    double repeat;  // s; < 0 for a single call
    bool cancelled = false;
  };
  enum class Phase { Frame, EndOfFrame };

  // Resumes the sequence when its wait is over; false once it has finished.
  bool Drive(Sequence& s, Phase phase);
  bool WaitOver(Coroutine::promise_type& p, Phase phase) const;
  void Arm(Coroutine::promise_type& p) const;
  static void DestroyStack(Sequence& s);
  void SweepSequences();
  void DestroyNow(SceneObject& root);
  void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);

  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::array<std::vector<Component*>, static_cast<size_t>(Hook::Count)> hooks_;
  std::vector<Ref<Component>> pendingStart_;
  std::list<Sequence> sequences_;  // stable while a sequence starts another
  std::vector<PendingInvoke> invokes_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  uint64_t nextSequenceId_ = 1;
  uint64_t endOfFramePass_ = 0;
  bool hookHoles_[static_cast<size_t>(Hook::Count)] = {};
  int drivingDepth_ = 0;  // > 0 while a sequence runs: stopped ones are swept later
};

}  // namespace tv
