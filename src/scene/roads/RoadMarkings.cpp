/*
 * Turns a road's lane list into painted stripes in two steps. LaneLines sorts a copy of the lanes
 * and puts a line midway between neighbours; AddMarkings then lays the lines as flat quads in a
 * StaticBatch, which the caller still has to build. Both steps need the same style: the first
 * reads the edge and centre settings, the second the widths, dashes and colour.
 */
#include "scene/roads/RoadMarkings.h"

#include <algorithm>
#include <cmath>

#include "scene/roads/StaticBatch.h"

namespace tv::scene {

namespace {
// m above the tarmac: clear of it in the depth buffer at a few hundred metres.
constexpr float kPaintHeight = 0.03f;
}  // namespace

std::vector<MarkingLine> LaneLines(const std::vector<LaneData>& lanes, float roadWidth, const MarkingStyle& style) {
  std::vector<LaneData> sorted = lanes;
  std::sort(sorted.begin(), sorted.end(), [](const LaneData& a, const LaneData& b) { return a.x < b.x; });
  std::vector<MarkingLine> out;
  const float edge = roadWidth * 0.5f - style.edgeInset;
  if (style.edges) out.push_back({-edge, LineKind::Solid, false});
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    const LaneData &a = sorted[i], &b = sorted[i + 1];
    if (b.x - a.x < 1) continue;  // two entries for one lane: nothing between them
    const bool meet = a.backward != b.backward;
    out.push_back({(a.x + b.x) * 0.5f, meet ? style.centre : LineKind::Dashed, meet});
  }
  if (style.edges) out.push_back({edge, LineKind::Solid, false});
  return out;
}

void AddMarkings(StaticBatch& batch, const std::vector<MarkingLine>& lines, const MarkingStyle& style, float length,
                 const MaterialPtr& white, const MaterialPtr& yellow) {
  const float w = std::max(style.width, 0.05f);
  const float period = std::max(style.dash, 0.1f) + std::max(style.gap, 0.1f);
  const int dashes = std::max(1, static_cast<int>(std::lround(length / period)));
  // The pattern stretches to fit: 50 m with 3 m dashes and 9 m gaps is 50 / 12, so 4 dashes, a
  // 12.5 m step and 3.125 m of paint.
  const float step = length / static_cast<float>(dashes), paint = step * style.dash / period;
  for (const MarkingLine& l : lines) {
    const MaterialPtr& m = l.centre && style.yellowCentre ? yellow : white;
    switch (l.kind) {
      case LineKind::Solid:
        batch.AddFlat({l.x, kPaintHeight, 0}, w, length, m);
        break;
      case LineKind::Double:
        // The stripes' centres lie one width either side of the line, leaving a gap of one width.
        for (float side : {-1.0f, 1.0f}) batch.AddFlat({l.x + side * w, kPaintHeight, 0}, w, length, m);
        break;
      case LineKind::Dashed:
        // Dashes sit mid-step, so half a gap is left at both module ends.
        for (int i = 0; i < dashes; ++i)
          batch.AddFlat({l.x, kPaintHeight, -length * 0.5f + step * (static_cast<float>(i) + 0.5f)}, w, paint, m);
        break;
    }
  }
}

}  // namespace tv::scene
