// Gamepad buttons, independent of any window system. The triggers and the left
// stick's four directions count as buttons too: pressed past half way, so that any
// action can sit on any of them; their analog value stays readable as an axis.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace tv {

enum class PadButton : uint8_t {
  None = 0,
  A, B, X, Y, Back, Start,
  LeftShoulder, RightShoulder, LeftStick, RightStick,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftTrigger, RightTrigger,
  StickLeft, StickRight, StickUp, StickDown,
  Count
};

// "a", "b", "x", "y", "back", "start", "left shoulder", ..., "dpad up", ...,
// "left trigger", "stick left", ...; "none" for None.
std::string_view PadButtonName(PadButton button);
// PadButton::None for a name that is none of them.
PadButton PadButtonFromName(std::string_view name);

// The key a button stands for in the menus (A confirms, B goes back, Start is Escape,
// Back is Tab, the d-pad moves); KeyCode::None for the others.
KeyCode MenuKeyOf(PadButton button);

}  // namespace tv
