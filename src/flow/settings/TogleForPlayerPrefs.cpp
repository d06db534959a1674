#include "flow/settings/TogleForPlayerPrefs.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/prefs/StoredRange.h"
#include "platform/ui/Toggle.h"

namespace tv {

void TogleForPlayerPrefs::OnEnable() {
  if (!toggle) toggle = GetComponent<Toggle>();
  // Before Start nobody listens yet, so the first showing writes nothing.
  if (toggle) toggle->isOn(GetIntInRange(prefs(), playerPrefsName, defaultValue, 0, 1) == 1);
}

void TogleForPlayerPrefs::Start() {
  toggle = GetComponent<Toggle>();
  if (!toggle) return;
  toggle->onValueChanged.AddListener([self = Ref<TogleForPlayerPrefs>(this)](bool on) {
    if (self) self->ToggleValueChanged(on);
  });
}

void TogleForPlayerPrefs::ToggleValueChanged(bool change) { prefs().SetInt(playerPrefsName, change ? 1 : 0); }

}  // namespace tv
