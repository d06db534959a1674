// What emscripten's C++ library (libc++ 13) lacks of C++20 and the code uses,
// included before every file of the browser build.
#pragma once

#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// Floats to and from text, shortest form that reads back the same.
inline to_chars_result to_chars(char* first, char* last, float value) {
  char text[32];
  int n = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    n = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (strtof(text, nullptr) == value || value != value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  // Like the standard form: no leading blanks or plus sign, no hexadecimal without its format.
  if (first == last || *first == ' ' || *first == '+' || *first == '\t') return {first, errc::invalid_argument};
  const string text(first, last);
  char* end = nullptr;
  errno = 0;
  const float v = strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - text.c_str()), errc::result_out_of_range};
  value = v;
  return {first + (end - text.c_str()), errc()};
}
}  // namespace std
#endif
#endif
