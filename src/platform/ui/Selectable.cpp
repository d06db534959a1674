/*
 * Keeps a control's pointer and selection flags, derives one visual state from them and writes the
 * matching tint and focus ring to its target graphic. Pointer handlers change a flag and repaint
 * at once; LateUpdate repaints as well, which catches changes that reach no handler here, such as
 * a canvas group being switched off. Enabling registers the control with the UiSystem, whose list
 * the downward navigation searches.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tv {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UiSystem::Of(*this).Add(this);
  ApplyTint();
}

void Selectable::OnDisable() {
  // Asks the engine directly, because UiSystem::Of would install a system if there were none.
  if (UiSystem* ui = engine().service<UiSystem>()) ui->Remove(this);
  // A control disabled under a held pointer could otherwise come back looking pressed.
  pointerInside_ = pointerDown_ = false;
}

void Selectable::interactable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at the control's own object, so a group beside it counts too. Disabled groups
  // are ignored.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Needs both flags: a press dragged off the control stops showing, and shows again if the
  // pointer returns before release.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::ApplyTint() {
  if (!targetGraphic || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  // Computed afresh from the colour block, not from the previous tint, so repeated calls do not
  // build up.
  targetGraphic->tint = c * colors.colorMultiplier;
  // The focus ring shows where keys and the gamepad act; a press shows itself.
  const EventSystem* es = EventSystem::Current(*this);
  const bool focused = selected_ && es && es->focusVisible() && currentState() != SelectionState::Disabled;
  targetGraphic->outline = focused ? colors.focusOutline : 0;
  targetGraphic->outlineColor = colors.focusOutlineColor;
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnPointerDown(PointerEvent&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyTint();
}
void Selectable::OnPointerUp(PointerEvent&) {
  // Clears without asking IsInteractable, so a control made non-interactable during a press does
  // not stay pressed.
  pointerDown_ = false;
  ApplyTint();
}
void Selectable::OnPointerEnter(PointerEvent&) {
  pointerInside_ = true;
  ApplyTint();
}
void Selectable::OnPointerExit(PointerEvent&) {
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Current(*this)) es->SetSelectedGameObject(&gameObject());
}

Selectable* Selectable::FindSelectableOnDown() const {
  // An explicit target wins wherever it lies, but a disabled or non-interactable one falls through
  // to the search.
  if (selectOnDown && selectOnDown->isActiveAndEnabled() && selectOnDown->IsInteractable()) return selectOnDown.get();
  const RectTransform* own = GetComponent<RectTransform>();
  if (!own) return nullptr;
  const Rect r = own->screenRect();
  // From the middle of the bottom edge, the candidate most nearly straight below and
  // nearest: score = (distance downwards) / (squared distance), highest wins.
  const Vector2 from{r.center().x, r.yMin()};
  Selectable* best = nullptr;
  float bestScore = 0;
  const UiSystem* ui = engine().service<UiSystem>();
  if (!ui) return nullptr;
  for (Selectable* s : ui->selectables()) {
    if (s == this || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    const RectTransform* rt = s->GetComponent<RectTransform>();
    if (!rt) continue;
    const Vector2 to = rt->screenRect().center();
    const Vector2 d = to - from;
    const float down = -d.y;
    if (down <= 0) continue;
    // A centre 100 px straight below scores 100 / 10000 = 0.01; one 50 px down and 100 px aside
    // scores 50 / 12500 = 0.004 and loses. The check above keeps the divisor above zero, and equal
    // scores keep the earlier entry.
    const float score = down / d.sqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

}  // namespace tv
