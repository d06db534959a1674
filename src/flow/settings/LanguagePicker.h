// The settings' language row: one button per language the game has, the current one
// marked as chosen (it cannot be pressed). A choice is stored and shown at once:
// every label made from a term changes with it.
//
//   auto& picker = row.AddComponent<LanguagePicker>();
//   picker.buttons.emplace_back(englishButton);  // in Localization::Languages() order
//   englishButton.onClick.AddListener([p = Ref<LanguagePicker>(picker)] { if (p) p->Choose("en"); });
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/SettingKeys.h"

namespace tv {

class Button;
class SettingsStore;

class LanguagePicker : public Component {
 public:
  static constexpr const char* kKey = setting::Language;  // SettingsStore: the chosen language's code ("de")

  std::vector<Ref<Button>> buttons;  // scene: one per Localization::Languages(), in that order

  void OnEnable() override { Refresh(); }
  // Stores `language` and shows every text in it.
  void Choose(const std::string& language);

 private:
  void Refresh();
};

// The language the game starts in: the stored choice, else the system's.
std::string StartLanguage(const SettingsStore& store);

}  // namespace tv
