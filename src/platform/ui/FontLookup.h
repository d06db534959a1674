// The interface font's file, asked of fontconfig: the font the game prefers
// (DejaVu Sans, a dependency of the package) or, without it, the closest scalable
// font the system has. Text is laid out one code point per glyph with the font's
// own advances; scripts that need shaping (Arabic, the Indic scripts) would go
// through HarfBuzz on the same FreeType face, with fontconfig's fallback list for
// characters the font lacks.
#pragma once

#include <string>

namespace tv {

inline constexpr const char* kPreferredFontFamily = "DejaVu Sans";

// The file to load; the well-known Debian path when fontconfig is not built in or
// finds nothing (FontCache then falls back to the built-in bitmap font if it is missing).
std::string FindInterfaceFont();

}  // namespace tv
