// Fonts for interface text: a TrueType file rasterised with FreeType at one pixel
// size into a glyph atlas texture (glyphs are added on first use), or the tiny
// built-in bitmap font. Runs of text are shaped with HarfBuzz on the same FreeType
// face where the build has it (kerning, ligatures, the joining forms of scripts that
// need them); otherwise, and with the built-in font, one glyph per code point with
// its own advance. FontCache keeps one font per (file, size) and falls back to the
// built-in font, with one warning per file, when a file cannot be read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/math/Geometry.h"
#include "platform/render/Texture.h"

namespace tv {

struct GlyphInfo {
  int x = 0, y = 0, w = 0, h = 0;  // atlas pixels, y from the bottom
  float bearingX = 0;              // px from the pen to the bitmap's left edge
  float bearingY = 0;              // px from the baseline up to the bitmap's top
  float advance = 0;               // px the pen moves on
};

// One glyph of a shaped run, in drawing order (left to right).
struct ShapedGlyph {
  const GlyphInfo* glyph = nullptr;  // rasterised, kept by its font
  float advance = 0;                 // px the pen moves on, kerning included
  float offsetX = 0, offsetY = 0;    // px the glyph sits from the pen (marks, joins)
  uint32_t cluster = 0;              // index in the run of the first code point it draws
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
// The byte length of the last code point of `s` (0 for an empty string).
size_t LastCodePointBytes(std::string_view s);

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null when the file cannot be read as a font.
  static std::shared_ptr<Font> FromFile(const std::string& path, int pixelSize);
  static std::shared_ptr<Font> Builtin(int pixelSize);

  // The glyph of `c`, rasterised on first use; a missing glyph uses U+FFFD or '?'.
  const GlyphInfo& Glyph(char32_t c);
  // `run` (one line: no line breaks) as the glyphs that draw it.
  std::vector<ShapedGlyph> Shape(const std::u32string& run);
  // The width of `run` as Shape lays it out.
  float Width(const std::u32string& run);
  bool shaped() const { return shaper_ != nullptr; }  // HarfBuzz shapes its runs
  Rect Uv(const GlyphInfo& g) const;

  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }       // px above the baseline
  float descent() const { return descent_; }     // px below the baseline, positive
  float lineHeight() const { return lineHeight_; }  // px from one baseline to the next
  bool builtin() const { return face_ == nullptr; }
  const TexturePtr& atlas() const { return atlas_; }

 private:
  explicit Font(int pixelSize);
  bool Rasterise(char32_t c, GlyphInfo& out);
  bool RasteriseIndex(uint32_t index, GlyphInfo& out);
  const GlyphInfo& GlyphAt(uint32_t index);  // by the face's glyph index
  // Reserves a w×h place in the atlas, growing it when full.
  bool Place(int w, int h, int& x, int& y);
  void Blit(int x, int y, int w, int h, const std::vector<uint8_t>& coverage);  // coverage rows top first

  int pixelSize_;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face; null for the built-in font
  void* shaper_ = nullptr;   // hb_font_t on the face; null without HarfBuzz
  TexturePtr atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  std::unordered_map<char32_t, GlyphInfo> glyphs_;        // by code point
  std::unordered_map<uint32_t, GlyphInfo> glyphsByIndex_;  // by glyph index, for shaped runs
};

class FontCache {
 public:
  // An empty path means the interface font (FindInterfaceFont, asked once).
  std::shared_ptr<Font> Get(const std::string& path, int pixelSize);

 private:
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
  std::unordered_set<std::string> missing_;  // files already warned about
  std::string defaultPath_;
};

}  // namespace tv
