// A push button: a click (a pointer that went down and up on it, or Return while
// it is selected) calls onClick while the button is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tv {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEvent& e) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace tv
