/*
 * Switches toggles and keeps a group's listed members exclusive. Clicks, submits and code go
 * through Set, which stores the state, updates the visuals and lets the group switch the others
 * off. Toggles join the group's list on enabling and leave it on disabling.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace tv {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::group(ToggleGroup* g) {
  if (group_) group_->Unregister(this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->Register(this);
    if (isOn_) g->NotifyOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (group_) {
    group_->Register(this);
    // A toggle enabled while on wins over the member that was on.
    if (isOn_) group_->NotifyOn(this);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group_) group_->Unregister(this);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) {
    // No event here, but graphics assigned since the last change are brought into line.
    ShowGraphic();
    return;
  }
  // A group that must keep one toggle on refuses the last one going off.
  if (!on && group_ && !group_->allowSwitchOff && isActiveAndEnabled()) {
    const auto& ts = group_->toggles();
    const bool othersOn = std::any_of(ts.begin(), ts.end(), [&](const Toggle* t) { return t != this && t->isOn_; });
    if (!othersOn) return;
  }
  isOn_ = on;
  ShowGraphic();
  // With A on and B clicked, A's listeners hear false before B's hear true.
  if (on && group_ && isActiveAndEnabled()) group_->NotifyOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->enabled(isOn_);
  if (onState) onState->SetActive(isOn_);
  if (offState) offState->SetActive(!isOn_);
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  isOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEvent&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::NotifyOn(Toggle* on) {
  // Listeners called below may enable or disable toggles, which edits toggles_ mid-loop.
  const std::vector<Toggle*> copy = toggles_;
  for (Toggle* t : copy)
    if (t != on && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      // Sent even when the winner was set without notifying.
      t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn_; });
}

}  // namespace tv
