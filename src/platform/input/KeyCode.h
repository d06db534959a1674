// Keyboard keys, independent of any window system.
#pragma once

#include <cstdint>
#include <string_view>

namespace tv {

enum class KeyCode : uint16_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  PageUp, PageDown, Home, End,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash,
  Count
};

// "a".."z", "0".."9", "space", "return", "escape", "tab", "up", "left shift", ...
KeyCode KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

}  // namespace tv
