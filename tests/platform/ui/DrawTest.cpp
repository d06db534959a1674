// What canvases put into the interface list: order, colours, fills, text.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace tv {
namespace {

class DrawTest : public test::UiTestScene {
 protected:
  UiDrawList Draw() {
    UiDrawList list;
    UiSystem::Install(engine()).DrawCanvases(list);
    return list;
  }
};

float Area(const std::vector<Vector2>& poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

TEST_F(DrawTest, ElementsDrawInHierarchyOrderWithGroupAlpha) {
  Image& back = ElementWith("back", Rect(0, 0, 100, 100));
  back.color = Color(1, 0, 0, 1);
  SceneObject& panel = Element("panel", Rect(0, 0, 100, 100));
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& front = ElementWith("front", Rect(10, 10, 10, 10), &panel);
  front.color = Color(0, 1, 0, 0.8f);
  front.tint = Color(0.5f, 0.5f, 0.5f, 1);
  ElementWith("hidden", Rect(0, 0, 5, 5)).gameObject().SetActive(false);
  const UiDrawList list = Draw();
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_EQ(list.vertices()[0].color, back.color);
  EXPECT_EQ(list.vertices()[4].position, (Vector2{10, 10}));
  EXPECT_EQ(list.vertices()[4].color, Color(0, 0.5f, 0, 0.4f)) << "colour × tint, alpha × group alpha";
}

TEST_F(DrawTest, TheRendererListIsFilledEveryFrame) {
  ElementWith("a", Rect(0, 0, 10, 10));
  Step();
  RenderWorld& rw = *engine().service<RenderWorld>();
  EXPECT_EQ(rw.ui().vertices().size(), 4u);
  Step();
  EXPECT_EQ(rw.ui().vertices().size(), 4u) << "cleared and drawn again, not accumulated";
}

TEST_F(DrawTest, FillsCoverTheirShareOfTheRect) {
  Image& img = ElementWith("img", Rect(100, 100, 200, 100));
  img.type = Image::Type::Filled;
  const Rect r(100, 100, 200, 100);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // px²
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, true, 0.25f, 5000},  {Image::FillMethod::Vertical, 1, true, 0.5f, 10000},
      {Image::FillMethod::Radial360, 0, true, 0.25f, 5000},   {Image::FillMethod::Radial360, 2, false, 0.5f, 10000},
      {Image::FillMethod::Radial360, 1, true, 0.125f, 3750},  {Image::FillMethod::Radial360, 0, true, 0.0f, 0},
      {Image::FillMethod::Radial360, 3, true, 1.0f, 20000},
  };
  // (The sweep is by angle: 45° from the right edge of a 2:1 rect reaches past the
  // corner, 3750 px² rather than an eighth of the area.)
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    float area = 0;
    for (const auto& piece : img.FilledPieces(r)) {
      const float a = Area(piece);
      EXPECT_GE(a, -1e-3f) << "pieces wind anticlockwise";
      area += a;
    }
    EXPECT_NEAR(area, c.area, 1.0f) << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // A quarter clockwise from the bottom covers the bottom-left quadrant's side (x below centre).
  img.fillMethod = Image::FillMethod::Radial360;
  img.fillOrigin = 0;
  img.fillClockwise = true;
  img.fillAmount = 0.25f;
  for (const auto& piece : img.FilledPieces(r))
    for (Vector2 p : piece) EXPECT_LE(p.x, 200.001f);
}

TEST_F(DrawTest, TextWrapsAtTheRectWidthAndBreaksLongWords) {
  Text& t = Element("t", Rect(0, 0, 120, 200)).AddComponent<Text>();
  t.fontSize = 16;
  t.text = "the quick brown fox";
  const Rect r = t.rectTransform()->screenRect();
  const auto lines = t.Lines(r);
  ASSERT_GE(lines.size(), 2u);
  for (const TextLine& l : lines) EXPECT_LE(l.width, 120.0f);
  std::u32string joined;
  for (const TextLine& l : lines) joined += l.text + U" ";
  EXPECT_EQ(joined, U"the quick brown fox ") << "words are kept whole and in order";
  t.text = "Supercalifragilistic";
  t.rectTransform()->sizeDelta = {40, 200};
  EXPECT_GE(t.Lines(t.rectTransform()->screenRect()).size(), 3u);
  t.wrap = false;
  EXPECT_EQ(t.Lines(t.rectTransform()->screenRect()).size(), 1u);
  t.text = "a\nb";
  EXPECT_EQ(t.Lines(t.rectTransform()->screenRect()).size(), 2u);
}

TEST_F(DrawTest, TextAlignsInsideItsRect) {
  Text& t = Element("t", Rect(0, 0, 400, 100)).AddComponent<Text>();
  t.text = "Hi";
  t.fontSize = 20;
  auto minX = [&] {
    const UiDrawList list = Draw();
    float m = 1e9f;
    for (const UiVertex& v : list.vertices()) m = std::min(m, v.position.x);
    return m;
  };
  t.alignment = TextAnchor::UpperLeft;
  const float left = minX();
  t.alignment = TextAnchor::MiddleRight;
  const float right = minX();
  EXPECT_LT(left, 5);
  EXPECT_GT(right, 350);
  EXPECT_EQ(Draw().commands().size(), 1u) << "one atlas, one draw";
}

TEST_F(DrawTest, AMissingFontWarnsOnceAndFallsBackToTheBuiltInFont) {
  const uint64_t mark = tv::Log::Mark();
  FontCache cache;
  auto a = cache.Get("/nonexistent/font.ttf", 16);
  auto b = cache.Get("/nonexistent/font.ttf", 24);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->builtin());
  EXPECT_EQ(tv::Log::CountSince(mark, LogLevel::Warning), 1u);
  // The built-in glyphs have pixels; small letters draw as capitals.
  const GlyphInfo& g = a->Glyph(U'a');
  EXPECT_GT(g.w, 0);
  EXPECT_EQ(a->Glyph(U'A').w, g.w);
  EXPECT_EQ(a->Glyph(U'A').h, g.h);
  auto real = cache.Get("", 16);
  EXPECT_FALSE(real->builtin()) << "the default font file is installed";
  EXPECT_GT(real->Glyph(U'W').w, 0);
}

}  // namespace
}  // namespace tv
