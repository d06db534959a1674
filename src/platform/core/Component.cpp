/*
 * Passes a component's requests on to its owner object, scene and engine, and turns changes of the
 * enabled flag into hook calls. The accessors follow the owner pointer without a check, so they
 * need a component already attached to an object. Sequences and invokes are held by the scene,
 * which gets this component along with each new one.
 */
#include "platform/core/Component.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace tv {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
SettingsStore& Component::prefs() const { return engine().prefs(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

// The flag is stored even while the object is inactive, destroyed or not yet awoken, but hooks run
// only past that check. enabledCalled_ keeps OnEnable and OnDisable paired.
void Component::enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!owner_ || destroyed_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (on) {
    if (!enabledCalled_) {
      // Set before the hook runs, so an OnEnable that switches the component off again still gets
      // its OnDisable.
      enabledCalled_ = true;
      OnEnable();
      if (!started_) scene().QueueStart(*this);
    }
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

uint64_t Component::StartCoroutine(Coroutine sequence) { return scene().StartSequence(*this, std::move(sequence)); }
void Component::StopCoroutine(uint64_t id) { scene().StopSequence(id); }
void Component::Invoke(std::string name, std::function<void()> call, float delaySeconds) {
  // A negative repeat stands for a single call; InvokeRepeating never passes zero or less.
  scene().AddInvoke(*this, std::move(name), std::move(call), delaySeconds, -1.0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds, float repeatSeconds) {
  if (repeatSeconds <= 0) {
    // The message copies the name, so it has to be built before the move below.
    Log::Warning("InvokeRepeating '" + name + "' needs a repeat time above 0; calling it once", owner_->name());
    Invoke(std::move(name), std::move(call), delaySeconds);
    return;
  }
  scene().AddInvoke(*this, std::move(name), std::move(call), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view name) { scene().CancelInvokes(*this, name, false); }
// The flag, not the empty name, asks for all of this component's invokes.
void Component::CancelInvoke() { scene().CancelInvokes(*this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return scene().HasInvoke(*this, name, false); }
bool Component::IsInvoking() const { return scene().HasInvoke(*this, {}, true); }

}  // namespace tv
