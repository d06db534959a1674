/*
 * Turns one press into a binding through a small wait: Listen notes the action and device and
 * takes the keys from the event system, Update looks for a press in a later frame, and Bind stores
 * it and reports the outcome. A wait that ends while the screen is open goes through Cancel, which
 * leaves the keys held until a later frame; OnDisable hands them back at once. Captions are always
 * read from the stored bindings, after a change and when the localization's generation moves.
 */
#include "flow/settings/ControlsMenu.h"

#include <cctype>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {

// `name` with spaces as underscores, after `prefix`: "left shift" -> "key_left_shift".
std::string Term(const char* prefix, std::string_view name) {
  std::string term = prefix;
  for (char c : name) term += c == ' ' ? '_' : c;
  return term;
}

// Fills in the first occurrence only; a text without the field comes back unchanged.
std::string Replace(std::string text, std::string_view field, const std::string& value) {
  if (const size_t at = text.find(field); at != std::string::npos) text.replace(at, field.size(), value);
  return text;
}

std::string ActionText(Localization& loc, Action action) { return loc.Get(Term("controls_", ActionName(action))); }

}  // namespace

std::string KeyCaption(Localization& loc, KeyCode key) {
  const std::string_view name = KeyName(key);
  const std::string term = Term("key_", name);
  if (loc.Has(term)) return loc.Get(term);
  std::string shown(name);  // a letter, a digit, F1..F12, a sign: as printed on the key
  // The unsigned char cast keeps toupper defined for bytes above 127, which may be negative as
  // plain char.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

std::string PadCaption(Localization& loc, PadButton button) {
  const std::string_view name = PadButtonName(button);
  const std::string term = Term("pad_", name);
  if (loc.Has(term)) return loc.Get(term);
  std::string shown(name);  // A, B, X, Y as printed on the pad
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

void ControlsMenu::OnEnable() {
  listening_.reset();
  SetActiveIfAlive(prompt, false);
  Say("");
  Show();
}

void ControlsMenu::OnDisable() {
  // The keys are held during a wait and also between Cancel and the next Update, so both states
  // are checked. Otherwise the flag is left alone, as something else may have set it.
  if (listening_ || releaseAfter_ >= 0) HoldKeys(false);
  listening_.reset();
  releaseAfter_ = -1;
  SetActiveIfAlive(prompt, false);
}

void ControlsMenu::HoldKeys(bool hold) {
  // As while a text is typed: no navigator moves and Return presses nothing.
  if (EventSystem* es = EventSystem::Current(*this)) es->editingText = hold;
}

void ControlsMenu::Listen(Action action, bool pad) {
  listening_ = action;
  listeningPad_ = pad;
  listenedAt_ = time().unscaledTime;
  // A release still pending from an earlier Cancel would hand the keys back in the middle of this
  // new wait.
  releaseAfter_ = -1;
  HoldKeys(true);
  Localization& loc = Localization::Of(*this);
  if (promptText)
    promptText->text = Replace(loc.Get(pad ? "controls_press_button" : "controls_press_key"), "{action}",
                               ActionText(loc, action));
  SetActiveIfAlive(prompt, true);
}

void ControlsMenu::Cancel() {
  if (!listening_) return;
  listening_.reset();
  // The press that ended the wait still counts as down in this frame, so the keys are released
  // later, in Update.
  releaseAfter_ = time().unscaledTime;
  SetActiveIfAlive(prompt, false);
}

void ControlsMenu::ResetToDefaults() {
  Cancel();
  Localization& loc = Localization::Of(*this);
  Say(loc.Get(ResetBindings(prefs()) ? "controls_restored" : "settings_not_kept"));
  Show();
}

void ControlsMenu::Update() {
  if (Localization::Of(*this).generation() != shownGeneration_) Show();
  const double now = time().unscaledTime;
  // Time stands still within a frame: cancelled at 12.50, the keys stay held at 12.50 and are
  // released by the next frame, say at 12.52.
  if (releaseAfter_ >= 0 && now > releaseAfter_) {
    releaseAfter_ = -1;
    HoldKeys(false);
  }
  if (!listening_ || now == listenedAt_) return;
  const Input& in = input();
  // Escape and the pad's Back are how one stops waiting; they are bound to nothing.
  if (in.GetKeyboardKeyDown(KeyCode::Escape) || in.GetPadButtonDown(PadButton::Back)) return Cancel();
  if (listeningPad_) {
    if (const PadButton b = in.FirstPadButtonDown(); b != PadButton::None) Bind(KeyCode::None, b);
  } else if (const KeyCode k = in.FirstKeyboardKeyDown(); k != KeyCode::None) {
    Bind(k, PadButton::None);
  }
}

void ControlsMenu::Bind(KeyCode key, PadButton button) {
  // Needs a running wait. The action is copied first because Cancel empties listening_;
  // listeningPad_ survives Cancel and is still used below.
  const Action action = *listening_;
  Cancel();
  Localization& loc = Localization::Of(*this);
  const std::string input = listeningPad_ ? PadCaption(loc, button) : KeyCaption(loc, key);
  // A returned action is the one that already has this input, so the message names it; no value
  // means the new binding was made.
  const std::optional<Action> other =
      listeningPad_ ? BindPad(prefs(), action, button) : BindKey(prefs(), action, key);
  const std::string said = Replace(loc.Get(other ? "controls_conflict" : "controls_bound"), "{input}", input);
  Say(Replace(said, "{action}", ActionText(loc, other ? *other : action)));
  Show();
}

void ControlsMenu::Say(const std::string& text) {
  if (message) message->text = text;
}

void ControlsMenu::Show() {
  Localization& loc = Localization::Of(*this);
  // Noted on every redraw, so Update redraws once per language change and not every frame.
  shownGeneration_ = loc.generation();
  for (const Row& row : rows) {
    if (row.keyCaption) row.keyCaption->text = KeyCaption(loc, BoundKey(prefs(), row.action));
    if (row.padCaption) row.padCaption->text = PadCaption(loc, BoundPad(prefs(), row.action));
  }
}

}  // namespace tv
