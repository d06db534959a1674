/*
 * Keeps three things in step on a choice: the stored code, the localization's language and the
 * buttons. Refresh asks the localization for the current language, so it must run after
 * SetLanguage.
 */
#include "flow/settings/LanguagePicker.h"

#include "platform/prefs/SettingsStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"

namespace tv {

void LanguagePicker::Choose(const std::string& language) {
  prefs().SetString(kKey, language);
  Localization::Of(*this).SetLanguage(language);
  Refresh();
}

void LanguagePicker::Refresh() {
  const std::string& current = Localization::Of(*this).language();
  const std::vector<std::string>& languages = Localization::Languages();
  // Buttons and languages pair up by index; extras on either side are left alone.
  for (size_t i = 0; i < buttons.size() && i < languages.size(); ++i)
    if (buttons[i]) buttons[i]->interactable(languages[i] != current);
}

std::string StartLanguage(const SettingsStore& store) { return Localization::Chosen(store.GetString(LanguagePicker::kKey)); }

}  // namespace tv
