/*
 * Converts gamepad buttons to names and back through one table indexed by the enum's value, and
 * maps the buttons that work the menus to the keys they stand for.
 */
#include "platform/input/PadButton.h"

#include <array>

namespace tv {

namespace {
// Entries must stand in the enum's order, since the index is the button's value; the size check
// below catches a missing name but not two swapped ones.
constexpr auto kNames = std::to_array<std::string_view>({
    "none",       "a",          "b",           "x",         "y",          "back",       "start",
    "left shoulder", "right shoulder", "left stick", "right stick", "dpad up", "dpad down", "dpad left",
    "dpad right", "left trigger", "right trigger", "stick left", "stick right", "stick up", "stick down",
});
static_assert(kNames.size() == static_cast<size_t>(PadButton::Count));
}  // namespace

std::string_view PadButtonName(PadButton button) {
  const auto i = static_cast<size_t>(button);
  // A value past the table, Count included, reads as "none".
  return i < kNames.size() ? kNames[i] : kNames[0];
}

PadButton PadButtonFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<PadButton>(i);
  return PadButton::None;
}

KeyCode MenuKeyOf(PadButton button) {
  switch (button) {
    case PadButton::A: return KeyCode::Return;
    case PadButton::B: return KeyCode::Backspace;
    case PadButton::Start: return KeyCode::Escape;
    case PadButton::Back: return KeyCode::Tab;
    case PadButton::DpadUp: return KeyCode::UpArrow;
    case PadButton::DpadDown: return KeyCode::DownArrow;
    case PadButton::DpadLeft: return KeyCode::LeftArrow;
    case PadButton::DpadRight: return KeyCode::RightArrow;
    default: return KeyCode::None;
  }
}

}  // namespace tv
