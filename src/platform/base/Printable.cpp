/*
 * Walks the bytes once, turning control characters into escapes and copying the rest, so a newline
 * becomes \x0a; a cut text ends in "...".
 */
#include "platform/base/Printable.h"

namespace tv {

namespace {
void AppendEscape(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}
}  // namespace

std::string Printable(std::string_view text, size_t maxBytes) {
  std::string out;
  const size_t n = text.size() > maxBytes ? maxBytes : text.size();
  out.reserve(n + 8);
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // UTF-8 writes U+0080 to U+009F as c2 followed by 80 to 9f. The look-ahead may pass the cut,
    // so such a pair is escaped whole.
    const bool c1 = c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9f;
    if (c < 0x20 || c == 0x7f) {
      AppendEscape(out, c);
    } else if (c1) {
      AppendEscape(out, c);
      AppendEscape(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += static_cast<char>(c);
    }
  }
  if (n < text.size()) out += "...";
  return out;
}

}  // namespace tv
