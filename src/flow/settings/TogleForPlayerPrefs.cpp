#include "flow/settings/TogleForPlayerPrefs.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/ui/Toggle.h"

namespace tv {

void TogleForPlayerPrefs::OnEnable() {
  if (!toggle) toggle = GetComponent<Toggle>();
  Show();
}

void TogleForPlayerPrefs::Update() {
  // A map lookup a frame; the store itself says nothing when a key changes.
  if (prefs().GetInt(playerPrefsName, defaultValue) != shownRaw_) Show();
}

void TogleForPlayerPrefs::Show() {
  shownRaw_ = prefs().GetInt(playerPrefsName, defaultValue);
  // Only the store's value is shown: nothing is written back or applied again.
  if (toggle) toggle->SetIsOnWithoutNotify(GetIntInRange(prefs(), playerPrefsName, defaultValue, 0, 1) == 1);
}

void TogleForPlayerPrefs::Start() {
  toggle = GetComponent<Toggle>();
  if (!toggle) return;
  // The callback holds a Ref and tests it, so a toggle that outlives this component changes
  // nothing in the store.
  toggle->onValueChanged.AddListener([self = Ref<TogleForPlayerPrefs>(this)](bool on) {
    if (self) self->ToggleValueChanged(on);
  });
}

void TogleForPlayerPrefs::ToggleValueChanged(bool change) { prefs().SetInt(playerPrefsName, change ? 1 : 0); }

}  // namespace tv
