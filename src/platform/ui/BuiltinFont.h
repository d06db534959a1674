// Pixel rows of the built-in fallback font.
#pragma once

#include <cstdint>

namespace tv {

inline constexpr int kBuiltinGlyphWidth = 5;   // cells, px at scale 1
inline constexpr int kBuiltinGlyphHeight = 7;  // cells, px at scale 1

// The 7 rows (top first, bit 4 leftmost) of a character, or null when it has none.
const uint8_t* BuiltinGlyphRows(char32_t c);

}  // namespace tv
