/*
 * A click stores its value and raises the panel's repeat flag; the panel's Update then redraws
 * once from the store, however many clicks came before it.
 */
#include "flow/settings/HelpersSettings.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "run/SettingKeys.h"

namespace tv {

void HelpersSettings::OnClick() {
  prefs().SetInt(prefName, value);
  const Transform* parent = transform().parent();
  HelpersMenu* panel = parent ? parent->gameObject().GetComponent<HelpersMenu>() : nullptr;
  // The panel may sit one or two levels above the button; further up it is not looked for.
  if (!panel && parent && parent->parent()) panel = parent->parent()->gameObject().GetComponent<HelpersMenu>();
  if (panel) panel->repeat = true;
}

void HelpersMenu::Update() {
  if (!repeat) return;
  repeat = false;
  Refresh();
}

void HelpersMenu::Refresh() {
  const std::pair<Key<int>, const std::vector<Ref<SceneObject>>*> aids[] = {
      {setting::Abs, &abs}, {setting::Esp, &esp}, {setting::Tcs, &tcs}};
  for (const auto& [key, states] : aids) {
    for (const Ref<SceneObject>& o : *states) SetActiveIfAlive(o, false);
    const int stored = Read(prefs(), key);
    // All states were hidden above, so a value without an object shows none for that aid.
    if (stored >= 0 && static_cast<size_t>(stored) < states->size()) SetActiveIfAlive((*states)[stored], true);
  }
}

}  // namespace tv
