#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiDrawList.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tv {

std::vector<TextLine> LayoutLines(Font& font, const std::u32string& text, float maxWidth) {
  std::vector<TextLine> lines(1);
  const bool limited = maxWidth > 0;
  // Width of the current word and where it starts in the line.
  size_t wordStart = 0;
  float wordWidth = 0;
  for (char32_t c : text) {
    TextLine* line = &lines.back();
    if (c == U'\n') {
      lines.emplace_back();
      wordStart = 0;
      wordWidth = 0;
      continue;
    }
    if (c == U'\r') continue;
    const float adv = font.Glyph(c).advance;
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
  for (TextLine& l : lines) l.width = std::max(0.0f, l.width);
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

Font& Text::font(const Rect& r) const {
  UiSystem& ui = UiSystem::Of(*this);
  const float scale = std::clamp(ui.interfaceScale, 0.5f, 2.0f);
  const int laidOut = PixelSize(1), wanted = PixelSize(scale);
  if (wanted <= laidOut) return *ui.fonts().Get(fontPath, wanted);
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
  return *ui.fonts().Get(fontPath, f.px);
}

std::vector<TextLine> Text::Lines(const Rect& r) const {
  return LayoutLines(font(r), DecodeUtf8(text), wrap ? r.width : 0.0f);
}

void Text::Populate(UiDrawList& list, const Rect& r, Color c) const {
  if (text.empty()) return;
  Font& f = font(r);
  const std::vector<TextLine> lines = Lines(r);
  const float step = f.lineHeight() * lineSpacing;
  const float blockHeight = (lines.size() - 1) * step + f.ascent() + f.descent();
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = r.yMax();
  if (row == 1) top = r.center().y + blockHeight * 0.5f;
  if (row == 2) top = r.yMin() + blockHeight;
  // Rasterise first, so every quad refers to the atlas as it ends up.
  for (const TextLine& l : lines)
    for (char32_t ch : l.text) f.Glyph(ch);
  float baseline = top - f.ascent();
  for (const TextLine& l : lines) {
    if (truncate && baseline - f.descent() < r.yMin() - 0.5f) break;
    float x = r.xMin();
    if (column == 1) x = r.center().x - l.width * 0.5f;
    if (column == 2) x = r.xMax() - l.width;
    for (char32_t ch : l.text) {
      const GlyphInfo& g = f.Glyph(ch);
      if (g.w > 0 && g.h > 0) {
        const Rect q(std::round(x + g.bearingX), std::round(baseline + g.bearingY - g.h), static_cast<float>(g.w),
                     static_cast<float>(g.h));
        list.AddQuad(q, f.Uv(g), c, f.atlas());
      }
      x += g.advance;
    }
    baseline -= step;
  }
}

}  // namespace tv
