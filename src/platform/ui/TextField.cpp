/*
 * Runs an edit session: a click or submit opens it, Update adds the frame's typed bytes, and
 * Return, deselection or disabling closes it. Changes to the text go through the setter, which
 * applies the limit, refreshes the display and then notifies.
 */
#include "platform/ui/TextField.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte "é" counts once.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void TextField::Start() { Refresh(); }

void TextField::text(std::string t) {
  if (characterLimit > 0) {
    while (CodePoints(t) > static_cast<size_t>(characterLimit)) t.erase(t.size() - LastCodePointBytes(t));
  }
  // Compared after trimming, so typing into a full field changes nothing and notifies nobody.
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  onValueChanged.Invoke(text_);
}

void TextField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->enabled(text_.empty());
}

void TextField::SetEditing(bool on) {
  focused_ = on;
  if (EventSystem* es = EventSystem::Current(*this)) es->editingText = on;
}

void TextField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || focused_) return;
  SetEditing(true);
  activatedFrame_ = time().frameCount;
}

void TextField::DeactivateInputField() {
  if (!focused_) return;
  // Editing is off before onEndEdit runs, so a listener that deactivates the field again returns
  // at the check above.
  SetEditing(false);
  endedFrame_ = time().frameCount;
  onEndEdit.Invoke(text_);
}

void TextField::OnPointerClick(PointerEvent&) {
  Select();
  ActivateInputField();
}

void TextField::OnSubmit() {
  if (time().frameCount != endedFrame_) ActivateInputField();
}

void TextField::OnDeselect() {
  Selectable::OnDeselect();
  DeactivateInputField();
}

void TextField::OnDisable() {
  Selectable::OnDisable();
  // Disabling ends the edit without calling onEndEdit; the text typed so far stays.
  if (focused_) SetEditing(false);
}

void TextField::Update() {
  if (!focused_) return;
  if (time().frameCount == activatedFrame_) return;  // what was typed before the click is not part of the edit
  const Input& in = input();
  std::string next = text_;
  for (char c : in.textThisFrame())
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next.push_back(c);  // no control characters
  // Applied after the typed bytes, so a letter and Backspace in one frame cancel out.
  if (in.GetKeyDown(KeyCode::Backspace) && !next.empty()) next.erase(next.size() - LastCodePointBytes(next));
  text(std::move(next));
  // Comes after the text is stored, so onEndEdit receives this frame's characters too.
  if (in.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace tv
