#include "platform/render/gl/TextGeometry.h"

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace tv {

namespace {
// The stroke font's glyphs are 7 units from cap top to baseline in a 12-unit line
// (y down); a few more units below for descenders.
constexpr float kFontLine = 12.0f;
constexpr float kFontCap = 7.0f;
}  // namespace

const std::vector<TextQuad>& TextLayout::Layout(const std::string& text, TextAnchor anchor, float lineHeight) {
  std::vector<TextQuad>& out = quads_;
  out.clear();
  if (text.empty() || lineHeight <= 0) return out;
  // The printer writes into our buffer and stops at its end; no glyph takes more
  // than about 20 bars of 64 bytes.
  buffer_.resize(std::max<size_t>(buffer_.size(), text.size() * 20 * 64 + 64));
  copy_ = text;
  const int quads = stb_easy_font_print(0, 0, copy_.data(), nullptr, buffer_.data(), static_cast<int>(buffer_.size()));
  const float width = static_cast<float>(stb_easy_font_width(copy_.data()));
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const float height = static_cast<float>(lines - 1) * kFontLine + kFontCap;

  float ox = 0, oy = 0;  // font units added before flipping y
  switch (anchor) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: ox = 0; break;
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: ox = -width * 0.5f; break;
    default: ox = -width; break;
  }
  switch (anchor) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: oy = 0; break;
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: oy = -height * 0.5f; break;
    default: oy = -height; break;
  }
  const float scale = lineHeight / kFontLine;
  out.reserve(static_cast<size_t>(quads));
  // Each quad is 4 vertices of 16 bytes: x, y, z floats and a colour.
  for (int q = 0; q < quads; ++q) {
    const float* v0 = reinterpret_cast<const float*>(buffer_.data() + q * 64);
    const float* v2 = reinterpret_cast<const float*>(buffer_.data() + q * 64 + 32);
    const float x0 = std::min(v0[0], v2[0]), x1 = std::max(v0[0], v2[0]);
    const float y0 = std::min(v0[1], v2[1]), y1 = std::max(v0[1], v2[1]);
    out.push_back({{(x0 + ox) * scale, -(y1 + oy) * scale}, {(x1 + ox) * scale, -(y0 + oy) * scale}});
  }
  return out;
}

}  // namespace tv
