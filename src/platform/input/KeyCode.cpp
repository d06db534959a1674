/*
 * Translates between key codes and their lower-case names. Letters and digits are computed from
 * their position in the enum, and the remaining named keys are looked up in one table that both
 * directions share. An unknown name gives KeyCode::None and an unknown code gives "none".
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace tv {

namespace {
struct KeyEntry {
  KeyCode key;
  std::string_view name;
};
constexpr auto kSpecial = std::to_array<KeyEntry>({
    {KeyCode::Space, "space"},         {KeyCode::Return, "return"},       {KeyCode::Escape, "escape"},
    {KeyCode::Tab, "tab"},             {KeyCode::Backspace, "backspace"}, {KeyCode::Delete, "delete"},
    {KeyCode::UpArrow, "up"},          {KeyCode::DownArrow, "down"},      {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},    {KeyCode::LeftShift, "left shift"}, {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"}, {KeyCode::RightControl, "right ctrl"}, {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightAlt, "right alt"},  {KeyCode::PageUp, "page up"},     {KeyCode::PageDown, "page down"},
    {KeyCode::Home, "home"},           {KeyCode::End, "end"},             {KeyCode::F1, "f1"},
    {KeyCode::F2, "f2"},               {KeyCode::F3, "f3"},               {KeyCode::F4, "f4"},
    {KeyCode::F5, "f5"},               {KeyCode::F6, "f6"},               {KeyCode::F7, "f7"},
    {KeyCode::F8, "f8"},               {KeyCode::F9, "f9"},               {KeyCode::F10, "f10"},
    {KeyCode::F11, "f11"},             {KeyCode::F12, "f12"},             {KeyCode::Minus, "-"},
    {KeyCode::Equals, "="},            {KeyCode::Comma, ","},             {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},             {KeyCode::None, "none"},
});
}  // namespace

KeyCode KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // Relies on A to Z being consecutive in the enum, as the digits must be below: 'D' is lowered
    // to 'd', 3 past 'a', which gives A + 3. Other single characters, such as "-", fall through to
    // the table.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  std::string lower(name);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const KeyEntry& e : kSpecial)
    if (e.name == lower) return e.key;
  return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
  // Static because the returned string_view points into these strings and must outlive the call.
  // Letters come first and digits after them, matching the enum order.
  static const std::array<std::string, 36> letters = [] {
    std::array<std::string, 36> a;
    for (int i = 0; i < 26; ++i) a[static_cast<size_t>(i)] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i) a[static_cast<size_t>(26 + i)] = std::string(1, static_cast<char>('0' + i));
    return a;
  }();
  const int k = static_cast<int>(key);
  // One range check covers both groups, since Alpha0 directly follows Z. Alpha3 is 29 past A, and
  // entry 26 + 3 holds "3".
  if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Alpha9))
    return letters[static_cast<size_t>(k - static_cast<int>(KeyCode::A))];
  for (const KeyEntry& e : kSpecial)
    if (e.key == key) return e.name;
  return "none";
}

}  // namespace tv
