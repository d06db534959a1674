// 3D text as flat quads from a small built-in stroke font: each glyph is a few
// solid bars, so no font texture is needed.
#pragma once

#include <string>
#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/render/Effects.h"

namespace tv {

struct TextQuad {
  Vector2 min, max;  // in the text's plane, units of `lineHeight`; x right, y up
};

// Lays out text; keeps its buffers between calls so a frame's text allocates nothing.
class TextLayout {
 public:
  // Quads of `text` placed about the anchor point (0, 0); a line is `lineHeight`
  // tall and lines break at '\n'. Valid until the next call.
  const std::vector<TextQuad>& Layout(const std::string& text, TextAnchor anchor, float lineHeight);

 private:
  std::vector<char> buffer_;
  std::string copy_;
  std::vector<TextQuad> quads_;
};

}  // namespace tv
