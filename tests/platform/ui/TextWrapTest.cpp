// Wrapping interface text: lines break between words, never inside one, whatever
// the font (the built-in bitmap font's wide glyphs included); the interface font
// comes from fontconfig.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/ui/Font.h"
#include "platform/ui/FontLookup.h"
#include "platform/ui/Text.h"

namespace tv {
namespace {

std::vector<std::string> Wrapped(Font& font, const std::string& text, float width) {
  std::vector<std::string> out;
  for (const TextLine& l : LayoutLines(font, DecodeUtf8(text), width)) out.emplace_back(l.text.begin(), l.text.end());
  return out;
}

TEST(TextWrap, LinesBreakBetweenWordsAndAWordWiderThanTheLineStaysWhole) {
  std::shared_ptr<Font> builtin = Font::Builtin(24);
  const float letter = builtin->Glyph(U'A').advance;
  struct Case {
    std::string text;
    float letters;  // the line's width in letters
    std::vector<std::string> lines;
  } cases[] = {
      {"PRIVACY CHOICES", 5, {"PRIVACY", "CHOICES"}},  // both words wider than the line: whole, one a line
      {"PRIVACY", 3, {"PRIVACY"}},
      {"AB CD EF", 5.5f, {"AB CD", "EF"}},
      {"AB CD", 20, {"AB CD"}},
      {"A VERYLONGWORD B", 6, {"A", "VERYLONGWORD", "B"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Wrapped(*builtin, c.text, c.letters * letter), c.lines) << c.text;
}

TEST(TextWrap, TheInterfaceFontIsThePreferredOneWhereItIsInstalled) {
  const std::string file = FindInterfaceFont();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  // The package depends on the preferred font (fonts-dejavu-core), as the tests' machine has it.
  EXPECT_NE(file.find("DejaVuSans"), std::string::npos) << file;
  FontCache cache;
  EXPECT_FALSE(cache.Get("", 20)->builtin()) << "the font file loads";
}

// Runs are shaped on the interface font's face: a kerning pair sits closer than its
// letters apart, Arabic letters take their joining forms and run right to left, and
// lines are as wide as their shaped runs.
TEST(TextWrap, RunsAreShapedWithKerningAndJoiningForms) {
  FontCache cache;
  std::shared_ptr<Font> font = cache.Get("", 40);
  ASSERT_FALSE(font->builtin());
  ASSERT_TRUE(font->shaped());
  EXPECT_LT(font->Width(U"AV"), font->Width(U"A") + font->Width(U"V") - 1) << "the pair is kerned";
  EXPECT_FLOAT_EQ(font->Width(U"AV"), LayoutLines(*font, U"AV", 0)[0].width);

  const std::u32string word = U"\u0633\u0644\u0627\u0645";  // "salaam": seen, lam, alef, meem
  const std::vector<ShapedGlyph> joined = font->Shape(word);
  ASSERT_FALSE(joined.empty());
  EXPECT_EQ(joined.front().cluster, 3u) << "right to left: the last letter is drawn leftmost";
  const GlyphInfo* alone = font->Shape(U"\u0633").front().glyph;
  const auto first = std::find_if(joined.begin(), joined.end(), [](const ShapedGlyph& g) { return g.cluster == 0; });
  ASSERT_NE(first, joined.end());
  EXPECT_NE(first->glyph, alone) << "the first letter takes its initial form, not the one it has alone";

  // Wrapping measures the shaped text: a line that holds "AVAV" kerned breaks nowhere.
  const float kerned = font->Width(U"AVAV");
  EXPECT_EQ(LayoutLines(*font, U"AVAV", kerned + 0.5f).size(), 1u);
}

}  // namespace
}  // namespace tv
