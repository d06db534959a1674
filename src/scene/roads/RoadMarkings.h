// Painted lines of a road module, as geometry: the lines between lanes (dashed where
// both lanes run the same way, the centre line where they meet), and solid edge lines
// near the tarmac's edges. Geometry keeps them sharp however near the camera comes.
#pragma once

#include <vector>

#include "platform/render/Material.h"
#include "scene/traffic/TrafficData.h"

namespace tv::scene {

class StaticBatch;

enum class LineKind { Solid, Dashed, Double };

struct MarkingStyle {
  LineKind centre = LineKind::Double;  // where lanes of opposite ways meet
  bool yellowCentre = false;           // the centre line in yellow instead of white
  float width = 0.15f;                 // m, each painted stripe
  float dash = 3;                      // m of paint in a dashed line, > 0
  float gap = 9;                       // m between dashes, > 0
  bool edges = true;                   // solid lines along both edges
  float edgeInset = 0.3f;              // m from the tarmac's edge to the edge line
};

struct MarkingLine {
  float x = 0;  // m from the centre line
  LineKind kind = LineKind::Solid;
  bool centre = false;  // the line between the two ways
};

// The lines of a road `roadWidth` m wide carrying `lanes`, from left to right.
std::vector<MarkingLine> LaneLines(const std::vector<LaneData>& lanes, float roadWidth, const MarkingStyle& style);

// Adds the lines over a module `length` m long centred at z 0. Dashes repeat a whole
// number of times per module, so they run on unbroken from one module to the next.
void AddMarkings(StaticBatch& batch, const std::vector<MarkingLine>& lines, const MarkingStyle& style, float length,
                 const MaterialPtr& white, const MaterialPtr& yellow);

}  // namespace tv::scene
