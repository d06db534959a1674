// The driving actions and what works them: one key and one gamepad button each. The
// table holds the defaults; a player's choice is stored under "bind.key.<action>" and
// "bind.pad.<action>" as the key's or button's name ("n", "left shift", "dpad up").
// A stored name that is no key (or no button) reads as the default, with one warning.
// Every reader of an action goes through here, so a change on the controls screen
// holds everywhere at once.
//
//   if (ActionDown(prefs(), input(), Action::Lights)) OnClick();
//   if (std::optional<Action> other = BindKey(prefs(), Action::Nitro, KeyCode::L))
//     say("already used by " + ActionName(*other));
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"
#include "platform/input/PadButton.h"

namespace tv {

class Input;
class SettingsStore;

enum class Action {
  Throttle, Brake, SteerLeft, SteerRight, Handbrake, ShiftUp, ShiftDown,
  Nitro, SlowMotion, Lights, LeftIndicator, RightIndicator, Hazards,
  View, RearView, Pause, ResetCar,
  Count
};
inline constexpr size_t kActionCount = static_cast<size_t>(Action::Count);

struct ActionDefaults {
  Action action;
  std::string_view name;  // in the stored keys, and the term "controls_<name>"
  KeyCode key;
  PadButton pad;
};
// Every action with its defaults, in the order the controls screen lists them.
const std::array<ActionDefaults, kActionCount>& ActionTable();
const ActionDefaults& DefaultsOf(Action action);
std::string_view ActionName(Action action);

std::string StoredKeyName(Action action);  // "bind.key.nitro"
std::string StoredPadName(Action action);  // "bind.pad.nitro"

KeyCode BoundKey(const SettingsStore& store, Action action);
PadButton BoundPad(const SettingsStore& store, Action action);

// Held, pressed this frame, released this frame: by its key or its pad button. The
// key is the keyboard's alone, so a pad button's menu key (the d-pad's arrows) sets
// off no action bound to that key.
bool ActionHeld(const SettingsStore& store, const Input& input, Action action);
bool ActionDown(const SettingsStore& store, const Input& input, Action action);
bool ActionUp(const SettingsStore& store, const Input& input, Action action);
// 0..1: 1 while the key is held, else how far its pad button is pushed (a trigger's
// or the stick's travel; 0 or 1 for a plain button).
float ActionValue(const SettingsStore& store, const Input& input, Action action);

// Binds `key` (or `button`) to `action` and stores it; refused (nothing changed) when
// another action has it already: that action is returned.
std::optional<Action> BindKey(SettingsStore& store, Action action, KeyCode key);
std::optional<Action> BindPad(SettingsStore& store, Action action, PadButton button);
// Every action back to its defaults, in one write; false when it could not be saved.
bool ResetBindings(SettingsStore& store);

}  // namespace tv
