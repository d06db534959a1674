// Wrapping interface text: lines break between words, never inside one, whatever
// the font (the built-in bitmap font's wide glyphs included); the interface font
// comes from fontconfig.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tv
