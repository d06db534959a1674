// A behaviour attached to a scene object. The engine calls its hooks at fixed points
// of the frame, in this order: FixedUpdate (each physics step, followed by the step
// and its contact and trigger events), Update, timed sequences and invokes,
// LateUpdate, rendering, OnGUI, end-of-frame sequences, then deferred destroys.
// Awake and OnEnable run when the component first becomes active, Start before its
// first Update. A component is called for a per-frame hook only if it overrides it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Transform;
class Scene;
class Engine;
class Input;
class Random;
class SettingsStore;
struct Time;
// Defined by the physics layer; the hooks only pass them through.
class Collision;
class Collider;

// The per-frame hooks that are scheduled only for components that override them.
enum class Hook : uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Count };

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  Input& input() const;
  Random& random() const;
  SettingsStore& prefs() const;

  bool enabled() const { return enabled_; }
  void enabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed sequences owned by this component.
  uint64_t StartCoroutine(Coroutine sequence);
  void StopCoroutine(uint64_t id);

  // Calls in game time; a name lets CancelInvoke and IsInvoking find them again.
  void Invoke(std::string name, std::function<void()> call, float delaySeconds);
  void InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds, float repeatSeconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { MarkDefault(Hook::FixedUpdate); }
  virtual void Update() { MarkDefault(Hook::Update); }
  virtual void LateUpdate() { MarkDefault(Hook::LateUpdate); }
  virtual void OnGUI() { MarkDefault(Hook::OnGUI); }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  void MarkDefault(Hook h) { defaultHooks_ |= static_cast<uint8_t>(1u << static_cast<unsigned>(h)); }
  bool IsDefault(Hook h) const { return defaultHooks_ & (1u << static_cast<unsigned>(h)); }

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  uint8_t defaultHooks_ = 0;
  int32_t slots_[static_cast<size_t>(Hook::Count)] = {-1, -1, -1, -1};  // index in each pass, -1 when not scheduled
};

}  // namespace tv
