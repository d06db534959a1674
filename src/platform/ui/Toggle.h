// An on/off control: a click (or Return while selected) flips it while it is
// interactable; its graphic (a check mark) shows only while it is on. So that the state
// does not rest on colour alone, `onState` and `offState` (a word and a shape each, say
// "On" beside a knob on the right) are shown one at a time with it. Toggles in a
// ToggleGroup are exclusive: switching one on switches the others off, and unless
// the group allows it, the one that is on cannot be clicked off.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Ref<Graphic> graphic;  // the check mark
  Ref<SceneObject> onState, offState;  // shown only while on / only while off; optional
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const;
  void group(ToggleGroup* g);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEvent& e) override;
  void OnSubmit() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void Flip();
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;  // the last toggle that is on may be switched off

  bool AnyTogglesOn() const;
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t) { std::erase(toggles_, t); }
  void NotifyOn(Toggle* on);
  std::vector<Toggle*> toggles_;
};

}  // namespace tv
