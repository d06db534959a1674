/*
 * Resolves each driving action to a key and a pad button by reading the settings store on every
 * query, with a constant table supplying the defaults. Input queries and the conflict check in
 * Bind go through BoundKey and BoundPad, so they agree on what is bound. The only state kept here
 * is the set of bad stored names already reported, guarded by a mutex.
 */
#include "run/ControlBindings.h"

#include <mutex>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/SettingsStore.h"

namespace tv {

namespace {

using K = KeyCode;
using P = PadButton;
// Rows follow the order of the Action enum, because DefaultsOf uses the action as an index. The
// name is part of the stored keys, so renaming a row cuts players off from the choice they saved
// under the old name.
constexpr std::array<ActionDefaults, kActionCount> kTable{{
    {Action::Throttle, "throttle", K::UpArrow, P::RightTrigger},
    {Action::Brake, "brake", K::DownArrow, P::LeftTrigger},
    {Action::SteerLeft, "steer_left", K::LeftArrow, P::StickLeft},
    {Action::SteerRight, "steer_right", K::RightArrow, P::StickRight},
    {Action::Handbrake, "handbrake", K::Space, P::X},
    {Action::ShiftUp, "shift_up", K::E, P::RightShoulder},
    {Action::ShiftDown, "shift_down", K::Q, P::LeftShoulder},
    {Action::Nitro, "nitro", K::N, P::A},
    {Action::SlowMotion, "slowmotion", K::M, P::B},
    {Action::Lights, "lights", K::L, P::DpadUp},
    {Action::LeftIndicator, "indicator_left", K::Comma, P::DpadLeft},
    {Action::RightIndicator, "indicator_right", K::Period, P::DpadRight},
    {Action::Hazards, "hazards", K::H, P::DpadDown},
    {Action::View, "view", K::V, P::Y},
    {Action::RearView, "rear_view", K::B, P::RightStick},
    {Action::Pause, "pause", K::P, P::Start},
    {Action::ResetCar, "reset", K::R, P::LeftStick},
}};

// Also catches a row left out: the array then ends in a zeroed row whose action is 0, not its
// index.
constexpr bool InOrder() {
  for (size_t i = 0; i < kTable.size(); ++i)
    if (static_cast<size_t>(kTable[i].action) != i) return false;
  return true;
}
static_assert(InOrder(), "the table is indexed by the action");

// Stored names already warned about: each is told once per process.
std::mutex warnedMutex;
std::set<std::string> warned;

void WarnOnce(const std::string& key, const std::string& stored, std::string_view used) {
  {
    // The inner block releases the lock before the log call. Key and value are remembered
    // together, so a different bad name under the same key is reported too.
    std::lock_guard lock(warnedMutex);
    if (!warned.insert(key + "=" + stored).second) return;
  }
  Log::Warning("settings: stored \"" + key + "\" = \"" + stored + "\" is no " +
                   (key.starts_with("bind.key.") ? "key" : "gamepad button") + "; using \"" + std::string(used) + "\"",
               "settings");
}

// The stored name read through `parse`, the default when absent or unknown.
template <class T, class Parse, class Name>
T Read(const SettingsStore& store, const std::string& key, T fallback, Parse parse, Name name) {
  if (!store.HasKey(key)) return fallback;
  const std::string stored = store.GetString(key);
  const T value = parse(stored);
  // None is the parser's answer for an unknown name. The bad name stays in the store, and the
  // default stands in until the action is bound again or reset.
  if (value != T::None) return value;
  WarnOnce(key, stored, name(fallback));
  return fallback;
}

// Returns nothing on success, otherwise the action that stands in the way. Getting the requested
// action itself back means the value was None.
template <class T, class Bound>
std::optional<Action> Bind(SettingsStore& store, Action action, T value, Bound bound, const std::string& key,
                           std::string_view name) {
  if (value == T::None) return action;  // nothing to bind: refused as taken by itself
  // Compares with what the other actions resolve to, defaults included: with nothing stored,
  // binding Nitro to L is refused with Lights. The action itself is skipped, so choosing its
  // present key again succeeds.
  for (const ActionDefaults& row : kTable)
    if (row.action != action && bound(store, row.action) == value) return row.action;
  store.SetString(key, std::string(name));
  return std::nullopt;
}

}  // namespace

// After a reset, names reported before are reported again.
TV_REGISTER_STATICS(ControlBindings, [] {
  std::lock_guard lock(warnedMutex);
  warned.clear();
});

const std::array<ActionDefaults, kActionCount>& ActionTable() { return kTable; }
// Action::Count is no row; at() throws for it instead of reading past the table.
const ActionDefaults& DefaultsOf(Action action) { return kTable.at(static_cast<size_t>(action)); }
std::string_view ActionName(Action action) { return DefaultsOf(action).name; }

// WarnOnce recognises a key binding by this prefix, so the two must change together.
std::string StoredKeyName(Action action) { return "bind.key." + std::string(ActionName(action)); }
std::string StoredPadName(Action action) { return "bind.pad." + std::string(ActionName(action)); }

KeyCode BoundKey(const SettingsStore& store, Action action) {
  return Read(store, StoredKeyName(action), DefaultsOf(action).key, KeyFromName, KeyName);
}

PadButton BoundPad(const SettingsStore& store, Action action) {
  return Read(store, StoredPadName(action), DefaultsOf(action).pad, PadButtonFromName, PadButtonName);
}

bool ActionHeld(const SettingsStore& store, const Input& input, Action action) {
  return input.GetKeyboardKey(BoundKey(store, action)) || input.GetPadButton(BoundPad(store, action));
}

// Either device counts by itself: pressing the pad button while the key is held reports a new
// press.
bool ActionDown(const SettingsStore& store, const Input& input, Action action) {
  return input.GetKeyboardKeyDown(BoundKey(store, action)) || input.GetPadButtonDown(BoundPad(store, action));
}

bool ActionUp(const SettingsStore& store, const Input& input, Action action) {
  // Up once both have let go.
  const bool released = input.GetKeyboardKeyUp(BoundKey(store, action)) || input.GetPadButtonUp(BoundPad(store, action));
  // With the Nitro defaults, letting go of N while the pad's A is still held reports nothing; the
  // release comes when A is let go.
  return released && !ActionHeld(store, input, action);
}

float ActionValue(const SettingsStore& store, const Input& input, Action action) {
  if (input.GetKeyboardKey(BoundKey(store, action))) return 1;
  return input.PadValue(BoundPad(store, action));
}

std::optional<Action> BindKey(SettingsStore& store, Action action, KeyCode key) {
  return Bind(store, action, key, BoundKey, StoredKeyName(action), KeyName(key));
}

std::optional<Action> BindPad(SettingsStore& store, Action action, PadButton button) {
  return Bind(store, action, button, BoundPad, StoredPadName(action), PadButtonName(button));
}

// Writes the default names for both devices directly, without Bind's conflict check. If Nitro and
// Lights had swapped keys, restoring them one by one through Bind would fail, each being refused
// because of the other.
bool ResetBindings(SettingsStore& store) {
  std::vector<std::pair<std::string, SettingsStore::Value>> entries;
  for (const ActionDefaults& row : kTable) {
    entries.emplace_back(StoredKeyName(row.action), std::string(KeyName(row.key)));
    entries.emplace_back(StoredPadName(row.action), std::string(PadButtonName(row.pad)));
  }
  return store.PutAll(entries);
}

}  // namespace tv
