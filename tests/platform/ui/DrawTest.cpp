// What canvases put into the interface list: order, colours, fills, text.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VectorIcon.h"
#include "platform/ui/UiTestScene.h"

namespace tv {
namespace {

// Draw fills a new list by calling DrawCanvases directly, without running a frame, so a test sees
// the vertices of that one call and can draw again after changing a field.
class DrawTest : public test::UiTestScene {
 protected:
  UiDrawList Draw() {
    UiDrawList list;
    UiSystem::Install(engine()).DrawCanvases(list);
    return list;
  }
};

// Half the sum of the cross products of neighbouring corners: positive when the outline runs
// anticlockwise with y up, negative the other way round, 0 for no points. The modulo closes the
// outline from the last corner to the first. For (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1,
// 0, which gives 1.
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
  // Two images of four vertices each: the panel has no graphic and the inactive element adds none.
  // Vertex 4 is thus the first of front.
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_EQ(list.vertices()[0].color, back.color);
  EXPECT_EQ(list.vertices()[4].position, (Vector2{10, 10}));
  // Green is 1 × 0.5 = 0.5 and alpha 0.8 × 1 × 0.5 = 0.4; the group lowers alpha and leaves the
  // colour alone.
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
  // The rect has 20000 px², so a quarter is 5000. For the 3750 case the edge of the sweep runs
  // from the centre (200, 150) to (250, 100): the bottom-right quadrant of 5000 loses a triangle
  // of 50 × 50 / 2 = 1250.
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
    // A fill can come as several pieces. Each is checked for its winding before it is added, since
    // a piece wound the other way would subtract from the sum and could hide an overlap.
    for (const auto& piece : img.FilledPieces(r)) {
      const float a = Area(piece);
      EXPECT_GE(a, -1e-3f) << "pieces wind anticlockwise";
      area += a;
    }
    EXPECT_NEAR(area, c.area, 1.0f) << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
  // A quarter clockwise from the bottom covers the bottom-left quadrant's side (x below centre).
  img.fillMethod = Image::FillMethod::Radial360;
  // The centre is at x 200, and the bound below catches a sweep in the wrong direction, which
  // would have the same area.
  img.fillOrigin = 0;
  img.fillClockwise = true;
  img.fillAmount = 0.25f;
  for (const auto& piece : img.FilledPieces(r))
    for (Vector2 p : piece) EXPECT_LE(p.x, 200.001f);
}

TEST_F(DrawTest, RoundedCornersCutTheCornersAndScaleWithTheRect) {
  const Rect r(100, 100, 200, 100);
  struct Case {
    float radius;  // px asked for
    float area;    // px² of the outline
  };
  const float kPi = Mathf::PI;
  // Past half the shorter side the ends are half circles, never wider.
  const Case cases[] = {{0, 20000}, {20, 20000 - (4 - kPi) * 400}, {50, 100 * 100 + kPi * 2500}, {500, 100 * 100 + kPi * 2500}};
  // Four rounded corners take (4 - π)r² off the rect, about 343 px² for radius 20. Radius 500 is
  // held to 50, half the height, so it gives the same area as 50: a 100 × 100 middle and one full
  // circle.
  for (const Case& c : cases) {
    const std::vector<Vector2> outline = Image::RoundedOutline(r, c.radius, 32);
    // The outline follows the arcs in straight steps, so its area may fall a little short of the
    // exact one.
    EXPECT_NEAR(Area(outline), c.area, c.area * 0.005f) << "radius " << c.radius;
    for (Vector2 p : outline) EXPECT_TRUE(Rect(99.99f, 99.99f, 200.02f, 100.02f).Contains(p)) << "radius " << c.radius;
  }
  // The drawn image takes its radius as a share of the shorter side.
  Image& img = ElementWith("rounded", r);
  img.cornerRadius = 0.25f;
  const UiDrawList list = Draw();
  ASSERT_GT(list.vertices().size(), 4u);
  float minCornerDistance = 1e9f;
  for (const UiVertex& v : list.vertices())
    minCornerDistance = std::min(minCornerDistance, (v.position - Vector2{100, 100}).magnitude());
  // The corner's circle has its centre 25 px in on both axes, 25√2 from the corner of the rect, so
  // the nearest drawn point is about 10.4 px away; a square corner would give 0.
  EXPECT_NEAR(minCornerDistance, 25 * (std::sqrt(2.0f) - 1), 0.5f) << "a 25 px corner for a 100 px tall rect";
}

TEST_F(DrawTest, IconsFitTheirSquareAndArrowsPointTheirWay) {
  const Rect r(0, 0, 300, 100);  // wide: the icon takes the centred 100 px square
  using Shape = VectorIcon::Shape;
  for (Shape shape : {Shape::ArrowLeft, Shape::ArrowRight, Shape::Pause, Shape::Camera, Shape::Lights, Shape::Nitro,
                      Shape::SlowMotion, Shape::Hazard, Shape::RearView, Shape::Car, Shape::Tick}) {
    const auto pieces = VectorIcon::Pieces(shape, r);
    ASSERT_FALSE(pieces.empty()) << int(shape);
    float area = 0;
    for (const auto& piece : pieces) {
      EXPECT_GT(Area(piece), 0) << "shape " << int(shape) << " winds anticlockwise";
      // The draw list fans each piece from its first point: a dent would spill.
      for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
        // Cross product of two edges in a row: not negative while the outline keeps turning left.
        // The small allowance is for corners that lie on a straight line.
        EXPECT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-3f) << "shape " << int(shape) << " is convex";
      }
      area += Area(piece);
      for (Vector2 p : piece) EXPECT_TRUE(Rect(100, 0, 100, 100).Contains(p)) << "shape " << int(shape);
    }
    EXPECT_GT(area, 1000) << "shape " << int(shape) << " is big enough to read";
  }
  // The tip of each arrow is the point furthest its way, at mid height.
  auto tip = [&](Shape shape, bool leftmost) {
    // Starts far outside the rect so that the first point replaces it.
    Vector2 best{leftmost ? 1e9f : -1e9f, 0};
    for (const auto& piece : VectorIcon::Pieces(shape, r))
      for (Vector2 p : piece)
        if (leftmost ? p.x < best.x : p.x > best.x) best = p;
    return best;
  };
  EXPECT_LT(tip(Shape::ArrowLeft, true).x, 150 - 20);
  EXPECT_NEAR(tip(Shape::ArrowLeft, true).y, 50, 0.01f);
  EXPECT_GT(tip(Shape::ArrowRight, false).x, 150 + 20);
  EXPECT_NEAR(tip(Shape::ArrowRight, false).y, 50, 0.01f);
  EXPECT_TRUE(VectorIcon::Pieces(Shape::Pause, Rect(0, 0, 0, 10)).empty()) << "nothing drawn in an empty rect";
}

TEST_F(DrawTest, TextWrapsAtTheRectWidthAndKeepsLongWordsWhole) {
  Text& t = Element("t", Rect(0, 0, 120, 200)).AddComponent<Text>();
  t.fontSize = 16;
  t.text = "the quick brown fox";
  const Rect r = t.rectTransform()->screenRect();
  const auto lines = t.Lines(r);
  ASSERT_GE(lines.size(), 2u);
  for (const TextLine& l : lines) EXPECT_LE(l.width, 120.0f);
  std::u32string joined;
  // Each break takes the place of one space, so adding a space per line gives the text back, with
  // one more at the end.
  for (const TextLine& l : lines) joined += l.text + U" ";
  EXPECT_EQ(joined, U"the quick brown fox ") << "words are kept whole and in order";
  t.text = "Supercalifragilistic";
  t.rectTransform()->sizeDelta = {40, 200};
  EXPECT_EQ(t.Lines(t.rectTransform()->screenRect()).size(), 1u) << "a word is never split";
  t.wrap = false;
  EXPECT_EQ(t.Lines(t.rectTransform()->screenRect()).size(), 1u);
  // wrap is still off here: a newline breaks the line regardless.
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
  // The two sizes are separate requests for one path, so the warning goes by path and not by path
  // and size.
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
