// The road's look: where the painted lines go, dashes that run on across module
// seams, and an asphalt texture that tiles and wears where the wheels run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "scene/roads/RoadMarkings.h"
#include "scene/roads/StaticBatch.h"
#include "scene/roads/SurfaceTextures.h"

namespace tv::scene {
namespace {

// Measures what the road code produces instead of comparing it with stored images. Line places
// come straight from LaneLines, dash ends from the vertices that AddMarkings puts in a batch, and
// wear from the grey levels of AsphaltTexture's pixels. In the textures x runs across the road and
// y along it, so a column mean shows a wheel track and a step between rows shows a seam. Lane and
// the two measuring functions are helpers shared by the cases.
LaneData Lane(float x, bool backward) {
  LaneData l;
  l.x = x;
  l.backward = backward;
  return l;
}

TEST(RoadMarkings, LinesFollowTheLanes) {
  struct Case {
    const char* what;
    std::vector<LaneData> lanes;
    float width;
    LineKind centre;
    std::vector<float> xs;              // expected, left to right
    std::vector<LineKind> kinds;
  };
  // Lanes are taken in order of x, and a line goes halfway between neighbours: 2 and 6 give 4.
  // Where the direction changes, -2 and 2 give the centre line at 0. Edge lines lie 0.3 m inside
  // the tarmac, so a width of 24 gives 12 - 0.3 = 11.7. Lanes at 0 and 0.2 count as one, so no
  // line appears at 0.1.
  const std::vector<Case> cases = {
      {"three lanes each way, listed out of order",
       {Lane(10, false), Lane(6, false), Lane(2, false), Lane(-2, true), Lane(-6, true), Lane(-10, true)},
       24,
       LineKind::Double,
       {-11.7f, -8, -4, 0, 4, 8, 11.7f},
       {LineKind::Solid, LineKind::Dashed, LineKind::Dashed, LineKind::Double, LineKind::Dashed, LineKind::Dashed,
        LineKind::Solid}},
      {"a country road: a dashed centre", {Lane(2, false), Lane(-2, true)}, 8, LineKind::Dashed,
       {-3.7f, 0, 3.7f}, {LineKind::Solid, LineKind::Dashed, LineKind::Solid}},
      {"one lane: edges only", {Lane(0, false)}, 6, LineKind::Double, {-2.7f, 2.7f}, {LineKind::Solid, LineKind::Solid}},
      {"the same lane twice draws no line inside it", {Lane(0, false), Lane(0.2f, false)}, 6, LineKind::Double,
       {-2.7f, 2.7f}, {LineKind::Solid, LineKind::Solid}},
      {"no lanes: edges only", {}, 10, LineKind::Double, {-4.7f, 4.7f}, {LineKind::Solid, LineKind::Solid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkingStyle style;
    style.centre = c.centre;
    const std::vector<MarkingLine> lines = LaneLines(c.lanes, c.width, style);
    // Stops here on a wrong count, because the loop indexes the expected lists by the actual
    // lines.
    ASSERT_EQ(lines.size(), c.xs.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].x, c.xs[i], 1e-4f) << i;
      EXPECT_EQ(lines[i].kind, c.kinds[i]) << i;
      // Kind alone can't mark the centre when it is dashed like the lane dividers, so the place at
      // 0 is required too.
      EXPECT_EQ(lines[i].centre, c.kinds[i] == c.centre && c.xs[i] == 0) << i;
    }
  }
}

TEST(RoadMarkings, DashesRunOnAcrossModuleSeams) {
  // Dash and gap add up to 12 m, and none of these lengths is a multiple of it: 100 / 12 is about
  // 8.3. The spacing has to be fitted to the module for the pattern to meet at the seam.
  for (float length : {100.0f, 90.0f, 37.0f}) {
    SCOPED_TRACE(length);
    MarkingStyle style;
    style.dash = 4;
    style.gap = 8;
    StaticBatch batch;
    auto paint = std::make_shared<Material>();
    // One paint serves for both material arguments, so the dashes are found in a single mesh.
    AddMarkings(batch, {{0, LineKind::Dashed, false}}, style, length, paint, paint);
    ASSERT_NE(batch.MeshOf(paint), nullptr);
    const Mesh& m = *batch.MeshOf(paint);
    std::vector<std::pair<float, float>> dashes;
    // Four vertices make a dash, and the first and fourth lie at its two ends along the road.
    for (size_t v = 0; v + 3 < m.vertices.size(); v += 4)
      dashes.push_back({m.vertices[v].z, m.vertices[v + 3].z});
    ASSERT_GE(dashes.size(), 2u);
    const float innerGap = dashes[1].first - dashes[0].second;
    // The gap over the seam: from the last dash to the first one of the next module.
    const float seamGap = (dashes.front().first + length) - dashes.back().second;
    EXPECT_NEAR(seamGap, innerGap, 1e-3f);
    // The module is centred on 0, so one of 90 m runs from -45 to 45. A dash that reached either
    // end would join its neighbour's.
    EXPECT_GT(dashes.front().first, -length * 0.5f);
    EXPECT_LT(dashes.back().second, length * 0.5f);
  }
}

// Averaging down the whole height evens out the grain and leaves the differences across the road.
float ColumnMean(const Texture& t, int x) {
  float sum = 0;
  for (int y = 0; y < t.height(); ++y) sum += t.GetPixel(x, y).grayscale();
  return sum / static_cast<float>(t.height());
}

float RowStep(const Texture& t, int y0, int y1) {
  float sum = 0;
  // Absolute differences, so that lighter and darker pixels don't cancel out.
  for (int x = 0; x < t.width(); ++x) sum += std::abs(t.GetPixel(x, y0).grayscale() - t.GetPixel(x, y1).grayscale());
  return sum / static_cast<float>(t.width());
}

TEST(AsphaltTexture, WornWhereTheWheelsRunTilesAndIsMadeOnce) {
  AsphaltLook look;
  // Full wear with no patches or cracks, so a darker column can come from the wheels alone.
  look.wear = 1;
  look.patches = 0;
  look.cracks = 0;
  const float width = 8;  // one lane each way at x = -2 and 2
  TexturePtr t = AsphaltTexture(look, width, 8, {-2, 2});
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->mipmaps);
  EXPECT_EQ(t->wrap, TextureWrap::Repeat);
  // Metres from the road's middle to a pixel column: 2.8 / 8 + 0.5 puts it at 0.85 of the width.
  // The input has to stay below half the width, or the column falls outside the texture.
  auto column = [&](float across) { return static_cast<int>((across / width + 0.5f) * static_cast<float>(t->width())); };
  // The tracks lie 0.8 m either side of the lane's centre.
  const float track = ColumnMean(*t, column(2.8f)), between = ColumnMean(*t, column(2)),
              verge = ColumnMean(*t, column(0));
  EXPECT_LT(track + 0.02f, between) << "tracks darker than the lane's middle";
  EXPECT_LT(track + 0.02f, verge) << "tracks darker than the centre line's strip";
  // No seam where one tile meets the next: the last row steps to the first as any row does.
  EXPECT_LT(RowStep(*t, t->height() - 1, 0), RowStep(*t, 100, 101) * 1.5f + 0.01f);
  // The left and right borders must match in tone as well, since the texture repeats both ways.
  EXPECT_LT(std::abs(ColumnMean(*t, t->width() - 1) - ColumnMean(*t, 0)), 0.03f);
  // Kept for the process; another seed paints another pattern.
  EXPECT_EQ(AsphaltTexture(look, width, 8, {-2, 2}), t);
  AsphaltLook other = look;
  other.seed = 2;
  TexturePtr u = AsphaltTexture(other, width, 8, {-2, 2});
  EXPECT_NE(u, t);
  // Two separate textures could still hold the same picture, so the pixels are compared too.
  EXPECT_NE(u->pixels(), t->pixels());
}

TEST(AsphaltTexture, CracksPatchesAndArcsOnlyDarken) {
  AsphaltLook clean;
  clean.patches = 0;
  clean.cracks = 0;
  // Copied from the plain look, seed included, so the two textures can be compared pixel by pixel.
  AsphaltLook marked = clean;
  marked.cracks = 20;
  marked.tyreArcs = 10;
  TexturePtr a = AsphaltTexture(clean, 16, 16, {}), b = AsphaltTexture(marked, 16, 16, {});
  int darker = 0;
  for (int y = 0; y < a->height(); ++y)
    for (int x = 0; x < a->width(); ++x) {
      const float ga = a->GetPixel(x, y).grayscale(), gb = b->GetPixel(x, y).grayscale();
      // An assertion, so a bad texture fails at its first pixel and doesn't report thousands.
      ASSERT_LE(gb, ga + 1e-6f);
      if (gb < ga - 0.02f) ++darker;
    }
  const int total = a->width() * a->height();
  // For a texture of 256 by 256 pixels this asks for more than 655 darker ones and fewer than
  // 32768.
  EXPECT_GT(darker, total / 100) << "the marks show";
  EXPECT_LT(darker, total / 2) << "and stay sparse";
}

}  // namespace
}  // namespace tv::scene
