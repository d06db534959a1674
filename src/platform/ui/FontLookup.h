// The interface font's file, asked of fontconfig: the font the game prefers
// (DejaVu Sans, a dependency of the package) or, without it, the closest scalable
// font the system has. Its runs are shaped with HarfBuzz on the FreeType face (see
// Font); characters the font lacks show as its replacement glyph.
#pragma once

#include <string>

namespace tv {

inline constexpr const char* kPreferredFontFamily = "DejaVu Sans";

// The file to load; the well-known Debian path when fontconfig is not built in or
// finds nothing (FontCache then falls back to the built-in bitmap font if it is missing).
std::string FindInterfaceFont();

}  // namespace tv
