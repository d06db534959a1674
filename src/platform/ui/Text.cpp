#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiDrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tv {

std::vector<TextLine> LayoutLines(Font& font, const std::u32string& text, float maxWidth) {
  // Each code point's share of its paragraph as shaped (kerning counted, a ligature's
  // width on its first letter), so lines break where the shaped text reaches the edge.
  std::vector<float> advances(text.size(), 0);
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(U'\n', start), text.size());
    for (const ShapedGlyph& g : font.Shape(text.substr(start, end - start))) advances[start + g.cluster] += g.advance;
    start = end + 1;
  }
  std::vector<TextLine> lines(1);
  const bool limited = maxWidth > 0;
  // Width of the current word and where it starts in the line.
  size_t wordStart = 0;
  float wordWidth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    TextLine* line = &lines.back();
    if (c == U'\n') {
      lines.emplace_back();
      wordStart = 0;
      wordWidth = 0;
      continue;
    }
    if (c == U'\r') continue;
    const float adv = advances[i];
    const bool space = c == U' ' || c == U'\t';
    if (limited && !space && line->width + adv > maxWidth && !line->text.empty()) {
      if (wordStart > 0 && wordWidth < line->width) {
        // Carry the unfinished word to a new line.
        TextLine next;
        next.text = line->text.substr(wordStart);
        next.width = wordWidth;
        line->text.erase(wordStart);
        line->width -= wordWidth;
        // Trailing spaces do not count towards the line's width.
        while (!line->text.empty() && (line->text.back() == U' ' || line->text.back() == U'\t')) {
          line->width -= font.Glyph(line->text.back()).advance;
          line->text.pop_back();
        }
        lines.push_back(std::move(next));
        line = &lines.back();
        wordStart = 0;
      } else if (wordStart == 0 && wordWidth > 0) {
        // A word wider than the line is never split ("PRIVAC" / "Y"): it keeps its line.
      } else {
        lines.emplace_back();
        line = &lines.back();
        wordStart = 0;
        wordWidth = 0;
      }
    }
    if (space) {
      if (limited && line->text.empty() && lines.size() > 1) continue;  // no leading space after a wrap
      line->text.push_back(c);
      line->width += adv;
      wordStart = line->text.size();
      wordWidth = 0;
    } else {
      line->text.push_back(c);
      line->width += adv;
      wordWidth += adv;
    }
  }
  // The width each line draws at, shaped on its own.
  for (TextLine& l : lines) l.width = std::max(0.0f, font.Width(l.text));
  return lines;
}

int Text::PixelSize(float scale) const {
  const RectTransform* rt = rectTransform();
  return std::max(1, static_cast<int>(std::lround(std::max(1, fontSize) * (rt ? rt->scaleFactor() : 1.0f) * scale)));
}

Font& Text::font() const { return *UiSystem::Of(*this).fonts().Get(fontPath, PixelSize(1)); }

bool Text::Fits(Font& f, const std::u32string& codePoints, const Rect& r) const {
  const std::vector<TextLine> lines = LayoutLines(f, codePoints, wrap ? r.width : 0.0f);
  for (const TextLine& l : lines)
    if (l.width > r.width + 0.5f) return false;
  const float height = static_cast<float>(lines.size() - 1) * f.lineHeight() * lineSpacing + f.ascent() + f.descent();
  return truncate || height <= r.height + 0.5f;
}

int Text::FittedPx(const Rect& r) const {
  UiSystem& ui = UiSystem::Of(*this);
  const float scale = std::clamp(ui.interfaceScale, 0.5f, 2.0f);
  const int laidOut = PixelSize(1), wanted = PixelSize(scale);
  if (wanted <= laidOut) return wanted;
  Fitted& f = fitted_;
  if (f.text != text || f.width != r.width || f.height != r.height || f.low != laidOut || f.high != wanted) {
    // The largest size between the laid-out one and the wanted one that holds the text.
    const std::u32string codePoints = DecodeUtf8(text);
    int lo = laidOut, hi = wanted;
    if (Fits(*ui.fonts().Get(fontPath, hi), codePoints, r)) lo = hi;
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (Fits(*ui.fonts().Get(fontPath, mid), codePoints, r) ? lo : hi) = mid;
    }
    f = {text, r.width, r.height, laidOut, wanted, lo};
  }
  return f.px;
}

Font& Text::font(const Rect& r) const {
  // In a group every member is measured in its own laid-out rect (the one the canvas
  // draws it in), so each keeps one fitting however often the group asks.
  const RectTransform* own = rectTransform();
  int px = FittedPx(sizeGroup && own ? own->screenRect() : r);
  if (sizeGroup && px > PixelSize(1)) {
    for (const Ref<Text>& m : sizeGroup->members)
      if (m && m.get() != this && m->isActiveAndEnabled() && !m->text.empty())
        if (const RectTransform* rt = m->rectTransform()) px = std::min(px, m->FittedPx(rt->screenRect()));
    px = std::max(px, PixelSize(1));
  }
  return *UiSystem::Of(*this).fonts().Get(fontPath, px);
}

const Text::Laid& Text::LaidOut(const Rect& r) const {
  Font& f = font(r);
  const float width = wrap ? r.width : 0.0f;
  if (laid_.text != text || laid_.font != &f || laid_.width != width || laid_.wrap != wrap) {
    laid_.lines = LayoutLines(f, DecodeUtf8(text), width);
    laid_.glyphs.clear();
    for (const TextLine& l : laid_.lines) laid_.glyphs.push_back(f.Shape(l.text));
    laid_.text = text;
    laid_.font = &f;
    laid_.width = width;
    laid_.wrap = wrap;
  }
  return laid_;
}

std::vector<TextLine> Text::Lines(const Rect& r) const { return LaidOut(r).lines; }

void Text::Populate(UiDrawList& list, const Rect& r, Color c) const {
  if (text.empty()) return;
  Font& f = font(r);
  const Laid& laid = LaidOut(r);
  const std::vector<TextLine>& lines = laid.lines;
  const float step = f.lineHeight() * lineSpacing;
  const float blockHeight = (lines.size() - 1) * step + f.ascent() + f.descent();
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = r.yMax();
  if (row == 1) top = r.center().y + blockHeight * 0.5f;
  if (row == 2) top = r.yMin() + blockHeight;
  // Every line is shaped (and so rasterised) before the quads take the atlas as it ends up.
  const std::vector<std::vector<ShapedGlyph>>& shaped = laid.glyphs;
  float baseline = top - f.ascent();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (truncate && baseline - f.descent() < r.yMin() - 0.5f) break;
    float x = r.xMin();
    if (column == 1) x = r.center().x - lines[i].width * 0.5f;
    if (column == 2) x = r.xMax() - lines[i].width;
    for (const ShapedGlyph& s : shaped[i]) {
      const GlyphInfo& g = *s.glyph;
      if (g.w > 0 && g.h > 0) {
        const Rect q(std::round(x + s.offsetX + g.bearingX), std::round(baseline + s.offsetY + g.bearingY - g.h),
                     static_cast<float>(g.w), static_cast<float>(g.h));
        list.AddQuad(q, f.Uv(g), c, f.atlas());
      }
      x += s.advance;
    }
    baseline -= step;
  }
}

}  // namespace tv
