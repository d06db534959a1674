/*
 * Sends pointer clicks and submits through one check, so a disabled or non-interactable button
 * ignores both.
 */
#include "platform/ui/Button.h"

namespace tv {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent&) { Press(); }
void Button::OnSubmit() { Press(); }

}  // namespace tv
