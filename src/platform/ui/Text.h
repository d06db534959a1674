// A text element: UTF-8 text in a font at a size (canvas units), a colour, an
// alignment inside its rect, and word wrapping at the rect's width. Lines break at
// "\n" and, when wrapping, before the word that would cross the right edge (a
// word longer than the whole width breaks between letters).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Effects.h"  // TextAnchor
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace tv {

struct TextLine {
  std::u32string text;
  float width = 0;  // px
};
// Breaks `text` into lines no wider than `maxWidth` px (no limit when <= 0).
std::vector<TextLine> LayoutLines(Font& font, const std::u32string& text, float maxWidth);

struct TextSizeGroup;

class Text : public Graphic {
 public:
  std::string text;                                // UTF-8
  std::string fontPath;                            // a .ttf file; empty for the default font
  int fontSize = 14;                               // canvas units, >= 1, default 14
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                                // break lines at the rect's width
  bool truncate = false;                           // drop lines that fall below the rect
  float lineSpacing = 1.0f;                        // multiple of the font's line height
  // Labels that stand together (a column's, a row's captions): grown by the interface
  // scale, they all take the smallest size any shown one of them fits at, so they match.
  std::shared_ptr<TextSizeGroup> sizeGroup;

  Text() { raycastTarget = false; }  // labels let pointers through to their control

  // The font at this element's size in screen pixels, as laid out.
  Font& font() const;
  // The font it is drawn with in `r` (screen px): its size under the interface scale,
  // made smaller again (not below the laid-out size) where the text, or another of
  // its size group, would not fit.
  Font& font(const Rect& r) const;
  // The lines as drawn in `r` (screen px).
  std::vector<TextLine> Lines(const Rect& r) const;

  void Populate(UiDrawList& list, const Rect& r, Color c) const override;

 private:
  int PixelSize(float scale) const;
  bool Fits(Font& f, const std::u32string& text, const Rect& r) const;
  // The largest px from the laid-out size up to the scaled one at which the text fits `r`.
  int FittedPx(const Rect& r) const;
  // The last fitting, kept while the text, its box and the sizes stay the same.
  struct Fitted {
    std::string text;
    float width = -1, height = -1;
    int low = 0, high = 0, px = 0;
  };
  mutable Fitted fitted_;
  // The last layout and its shaped lines, kept while the text, its font and its width stay.
  struct Laid {
    std::string text;
    const Font* font = nullptr;
    float width = -1;
    bool wrap = true;
    std::vector<TextLine> lines;
    std::vector<std::vector<ShapedGlyph>> glyphs;  // per line
  };
  const Laid& LaidOut(const Rect& r) const;
  mutable Laid laid_;
};

struct TextSizeGroup {
  std::vector<Ref<Text>> members;
  static void Join(const std::shared_ptr<TextSizeGroup>& group, Text& text) {
    group->members.emplace_back(text);
    text.sizeGroup = group;
  }
};

}  // namespace tv
