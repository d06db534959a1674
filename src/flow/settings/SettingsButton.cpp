/*
 * A click stores the button's value and flags the group found above it, which redraws from the
 * store at its next Update. Button and group are tied by the key they share, not by a direct
 * reference.
 */
#include "flow/settings/SettingsButton.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/ui/Selectable.h"

namespace tv {

namespace {
SelectedButtonInt* GroupOf(const Transform* t, const std::string& key) {
  if (!t) return nullptr;
  SelectedButtonInt* g = t->gameObject().GetComponent<SelectedButtonInt>();
  // A group for another key does not count, so the search goes on one level up.
  return g && g->prefsName == key ? g : nullptr;
}
}  // namespace

void SettingsButton::OnClick() {
  prefs().SetInt(prefName, value);
  const Transform* parent = transform().parent();
  SelectedButtonInt* group = GroupOf(parent, prefName);
  if (!group && parent) group = GroupOf(parent->parent(), prefName);
  if (group) group->repeat = true;
}

void SelectedButtonInt::Update() {
  if (!repeat) return;
  repeat = false;
  Refresh();
}

void SelectedButtonInt::Refresh() {
  const int stored = prefs().GetInt(prefsName, absentValue);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    // With 2 stored, buttons[2] is disabled and the others can be pressed.
    if (Selectable* s = buttons[i]->GetComponent<Selectable>()) s->interactable(static_cast<int>(i) != stored);
  }
}

}  // namespace tv
