// Keeps a Text on its term's text in the current language: a label shown already
// changes with the language the player picks, without the screen being built again.
//
//   o.AddComponent<LocalizedText>().term = "menu_start";  // beside the object's Text
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace tv {

class LocalizedText : public Component {
 public:
  std::string term;

  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();
  uint64_t shown_ = 0;     // the localisation's generation the text was taken from
  std::string shownTerm_;  // and its term, so a term set later shows too
};

}  // namespace tv
