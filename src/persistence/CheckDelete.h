// The panel that deletes the cloud copy of the progress once the player has typed
// the confirmation phrase exactly. Nothing local changes; the next synchronisation
// uploads the local progress again.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class TextField;
class carselector;

class CheckDelete : public Component {
 public:
  void OnEnable() override;
  // The confirm button: deletes on the exact phrase, else says the text is wrong.
  void Check();

  Ref<TextField> input;          // the phrase is typed here; the panel's messages show here too
  Ref<carselector> carSelector;  // scene reference; not used

  static constexpr const char* kPhrase = "IVRSFB KRBJO XIIH";

 private:
  void Show(const char* term);
};

}  // namespace tv
