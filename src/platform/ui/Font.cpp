/*
 * Decodes UTF-8, rasterises glyphs into a shelf-packed atlas and hands out cached fonts. Glyph
 * looks up by code point and GlyphAt by face index; on a miss they rasterise, which runs Place to
 * reserve room and then Blit to write coverage. Shape turns a run into glyph pointers plus
 * advances, and Width sums those advances. The two glyph maps share one atlas and one shelf
 * cursor, so measuring text can also add glyphs and replace the atlas texture.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#ifdef TREVOLANT_HAS_HARFBUZZ
#include <hb-ft.h>
#include <hb.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/BuiltinFont.h"
#include "platform/ui/FontLookup.h"

namespace tv {

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kAtlasStartHeight = 256;
constexpr int kAtlasMaxHeight = 4096;
constexpr char32_t kReplacement = 0xFFFD;

// Its 5x7 cells come out about as wide as the interface font at the same size (a wider
// fallback would overflow the boxes laid out for that font).
int BuiltinScale(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize / 10.0))); }

TexturePtr NewAtlas(int w, int h) {
  auto t = std::make_shared<Texture>(w, h, "glyph atlas");
  t->wrap = TextureWrap::Clamp;
  t->filter = TextureFilter::Linear;
  t->mipmaps = false;
  return t;
}

}  // namespace

// Two-byte example: C3 A9 gives extra = 1 and c = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = b;
    if (b >= 0x80) {
      if ((b >> 5) == 6) {
        extra = 1;
        c = b & 0x1F;
      } else if ((b >> 4) == 14) {
        extra = 2;
        c = b & 0x0F;
      } else if ((b >> 3) == 30) {
        extra = 3;
        c = b & 0x07;
      } else {
        // Reached by a stray continuation byte (0x80 to 0xBF) or by 0xF8 and above, neither of
        // which can start a sequence.
        out.push_back(kReplacement);
        ++i;
        continue;
      }
    }
    bool ok = true;
    for (int k = 1; k <= extra && ok; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      // Only the lead byte is consumed, so the bytes after it are decoded afresh: E2 41 gives
      // U+FFFD and then 'A', and the letter is not swallowed.
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

size_t LastCodePointBytes(std::string_view s) {
  if (s.empty()) return 0;
  // Walks back over continuation bytes, four bytes at most. For text ending in C3 A9, n goes from
  // 1 to 2 and stops at the lead byte C3, giving 2.
  size_t n = 1;
  while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
  // A lone continuation run is removed one byte at a time.
  const unsigned char lead = static_cast<unsigned char>(s[s.size() - n]);
  return (lead & 0xC0) == 0x80 ? 1 : n;
}

Font::Font(int pixelSize) : pixelSize_(std::max(1, pixelSize)), atlas_(NewAtlas(kAtlasWidth, kAtlasStartHeight)) {}

Font::~Font() {
#ifdef TREVOLANT_HAS_HARFBUZZ
  // The shaper holds its own reference to the face, and the face belongs to the library, so they
  // are released in that order: shaper, face, library.
  if (shaper_) hb_font_destroy(static_cast<hb_font_t*>(shaper_));
#endif
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int pixelSize) {
  std::shared_ptr<Font> f(new Font(pixelSize));
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return nullptr;
  // Each handle is stored as soon as it exists, so the early null returns below leave the cleanup
  // to the destructor.
  f->library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
  f->face_ = face;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(f->pixelSize_)) != 0) return nullptr;
  // FreeType metrics are in 1/64 px and exist only once the size is set. The descender is negative
  // below the baseline, hence the sign change: -256 becomes a descent of 4 px.
  f->ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  f->descent_ = -static_cast<float>(face->size->metrics.descender) / 64.0f;
  f->lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
#ifdef TREVOLANT_HAS_HARFBUZZ
  // At the face's pixel size: positions come in 1/64 px.
  f->shaper_ = hb_ft_font_create_referenced(face);
#endif
  return f;
}

// For 24 px the scale is 2 (2.4 rounded), so a cell 7 rows high gives an ascent of 14, a descent
// of 2 and a line height of 18.
std::shared_ptr<Font> Font::Builtin(int pixelSize) {
  std::shared_ptr<Font> f(new Font(pixelSize));
  const int s = BuiltinScale(f->pixelSize_);
  f->ascent_ = static_cast<float>(kBuiltinGlyphHeight * s);
  f->descent_ = static_cast<float>(s);
  f->lineHeight_ = static_cast<float>((kBuiltinGlyphHeight + 2) * s);
  return f;
}

// Divides by the current atlas size, so a result is out of date once the atlas grows: y = 128 is
// 0.5 at height 256 but 0.25 at 512.
Rect Font::Uv(const GlyphInfo& g) const {
  const float w = static_cast<float>(atlas_->width()), h = static_cast<float>(atlas_->height());
  return Rect(g.x / w, g.y / h, g.w / w, g.h / h);
}

const GlyphInfo& Font::Glyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  GlyphInfo g;
  if (!Rasterise(c, g)) {
    const char32_t fallback = builtin() ? U'?' : kReplacement;
    // Ends the recursion: the fallback itself, or '?', is cached as it came out of Rasterise even
    // when that failed.
    if (c != fallback && c != U'?') {
      const GlyphInfo& f = Glyph(fallback);
      // The copy points at the fallback's atlas pixels, so a further missing character takes no
      // atlas room and is not rasterised again.
      return glyphs_.emplace(c, f).first->second;
    }
  }
  return glyphs_.emplace(c, g).first->second;
}

std::vector<ShapedGlyph> Font::Shape(const std::u32string& run) {
  std::vector<ShapedGlyph> out;
#ifdef TREVOLANT_HAS_HARFBUZZ
  if (shaper_ && !run.empty()) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                        static_cast<int>(run.size()));
    hb_buffer_guess_segment_properties(buffer);  // script, direction and language from the text
    hb_shape(static_cast<hb_font_t*>(shaper_), buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
      ShapedGlyph g;
      // Clusters are indices into run because the whole run was added from offset 0.
      g.cluster = info[i].cluster;
      if (info[i].codepoint == 0) {
        // Not in the font: the replacement glyph, at its own advance.
        g.glyph = &Glyph(run[std::min<size_t>(g.cluster, run.size() - 1)]);
        g.advance = g.glyph->advance;
      } else {
        // Keeping this address is sound because unordered_map elements do not move when later
        // glyphs are inserted.
        g.glyph = &GlyphAt(info[i].codepoint);
        g.advance = static_cast<float>(pos[i].x_advance) / 64.0f;
        g.offsetX = static_cast<float>(pos[i].x_offset) / 64.0f;
        g.offsetY = static_cast<float>(pos[i].y_offset) / 64.0f;
      }
      out.push_back(g);
    }
    hb_buffer_destroy(buffer);
    return out;
  }
#endif
  out.reserve(run.size());
  for (size_t i = 0; i < run.size(); ++i) {
    const GlyphInfo& g = Glyph(run[i]);
    out.push_back({&g, g.advance, 0, 0, static_cast<uint32_t>(i)});
  }
  return out;
}

float Font::Width(const std::u32string& run) {
  float w = 0;
  for (const ShapedGlyph& g : Shape(run)) w += g.advance;
  return w;
}

// Kept apart from the code point map because the numbers mean different things: glyph index 65
// need not be 'A'.
const GlyphInfo& Font::GlyphAt(uint32_t index) {
  if (auto it = glyphsByIndex_.find(index); it != glyphsByIndex_.end()) return it->second;
  GlyphInfo g;
  if (!RasteriseIndex(index, g)) g = Glyph(kReplacement);
  return glyphsByIndex_.emplace(index, g).first->second;
}

bool Font::Rasterise(char32_t c, GlyphInfo& out) {
  if (!face_) {
    const int s = BuiltinScale(pixelSize_);
    out.advance = static_cast<float>((kBuiltinGlyphWidth + 1) * s);
    const uint8_t* rows = BuiltinGlyphRows(c);
    // Space and tab succeed with an advance and no bitmap; another character without rows fails,
    // and Glyph then substitutes '?'.
    if (!rows) return c == U' ' || c == U'\t';
    const int w = kBuiltinGlyphWidth * s, h = kBuiltinGlyphHeight * s;
    // Each font pixel becomes an s by s block, with bit 0x10 as the leftmost column. At s = 2, px
    // = 3 tests 0x10 >> 1 = 0x08, the second column.
    std::vector<uint8_t> cov(static_cast<size_t>(w * h), 0);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px)
        if (rows[py / s] & (0x10 >> (px / s))) cov[static_cast<size_t>(py * w + px)] = 255;
    if (!Place(w, h, out.x, out.y)) return false;
    Blit(out.x, out.y, w, h, cov);
    out.w = w;
    out.h = h;
    out.bearingX = 0;
    out.bearingY = static_cast<float>(h);
    return true;
  }
  const FT_UInt index = FT_Get_Char_Index(static_cast<FT_Face>(face_), c);
  if (index == 0 && c != U' ') return false;
  return RasteriseIndex(index, out);
}

bool Font::RasteriseIndex(uint32_t index, GlyphInfo& out) {
  if (!face_) return false;
  FT_Face face = static_cast<FT_Face>(face_);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  out.advance = static_cast<float>(slot->advance.x) / 64.0f;
  out.bearingX = static_cast<float>(slot->bitmap_left);
  out.bearingY = static_cast<float>(slot->bitmap_top);
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  // The advance is already set; the zero size means no atlas place is taken.
  if (w == 0 || h == 0) return true;  // a space
  std::vector<uint8_t> cov(static_cast<size_t>(w * h));
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // Rows are stepped by pitch, which may exceed the width. Mono bitmaps pack eight pixels a
      // byte, highest bit first: px = 10 reads byte 1 with mask 0x20.
      uint8_t v = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        v = bm.buffer[py * bm.pitch + px];
      else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (bm.buffer[py * bm.pitch + px / 8] & (0x80 >> (px % 8))) ? 255 : 0;
      cov[static_cast<size_t>(py * w + px)] = v;
    }
  if (!Place(w, h, out.x, out.y)) return false;
  Blit(out.x, out.y, w, h, cov);
  out.w = w;
  out.h = h;
  return true;
}

// Fills shelves left to right and upwards, with a one-pixel gap so linear filtering does not mix
// neighbours. In a 512 px atlas with shelfX_ at 500, a 12 px glyph needs 513 and starts a new
// shelf.
bool Font::Place(int w, int h, int& x, int& y) {
  if (w + 2 > atlas_->width()) return false;
  if (shelfX_ + w + 1 > atlas_->width()) {  // next shelf
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 1;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + 1 > atlas_->height()) {
    const int grown = atlas_->height() * 2;
    if (grown > kAtlasMaxHeight) return false;
    // Same width, more rows on top: existing glyphs keep their pixel places.
    TexturePtr bigger = NewAtlas(atlas_->width(), grown);
    std::vector<uint8_t>& dst = bigger->mutablePixels();
    const std::vector<uint8_t>& src = atlas_->pixels();
    // A flat copy is enough because the width, and so the row stride, is unchanged.
    std::copy(src.begin(), src.end(), dst.begin());
    atlas_ = bigger;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void Font::Blit(int x, int y, int w, int h, const std::vector<uint8_t>& coverage) {
  std::vector<uint8_t>& px = atlas_->mutablePixels();
  const int aw = atlas_->width();
  for (int row = 0; row < h; ++row) {
    const int ty = y + (h - 1 - row);  // atlas rows go up, bitmap rows go down
    for (int col = 0; col < w; ++col) {
      uint8_t* p = &px[static_cast<size_t>((ty * aw + x + col) * 4)];
      // Colour is constant white and the coverage goes in alpha, so a glyph's shape lives in alpha
      // alone.
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[static_cast<size_t>(row * w + col)];
    }
  }
}

std::shared_ptr<Font> FontCache::Get(const std::string& requested, int pixelSize) {
  if (requested.empty() && defaultPath_.empty()) defaultPath_ = FindInterfaceFont();
  const std::string path = requested.empty() ? defaultPath_ : requested;
  // Clamped before the key is built, so sizes 600 and 900 share the 512 entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(path, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::shared_ptr<Font> f;
  // A path that failed once is not opened again at any size.
  if (!missing_.contains(path)) f = Font::FromFile(path, pixelSize);
  if (!f) {
    if (missing_.insert(path).second)
      Log::Warning("text: cannot read the font file " + path + ", drawing with the built-in bitmap font");
    f = Font::Builtin(pixelSize);
  }
  fonts_.emplace(key, f);
  return f;
}

}  // namespace tv
