// Lofted car surfaces: a closed tube of cross-sections along the car (the lower
// body, with rounded nose and tail and wheel arches cut into its sides) and a
// glasshouse raised from the window line to a crowned roof. Each is a grid of
// rows by ring points whose ring closes on itself, so normals are smooth all round.
// Parts of a car (doors, lamps, glass) are cut from the grids by region.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/Mesh.h"
#include "scene/cars/PlayerCarData.h"

namespace tv::scene {

struct LoftGrid {
  int rows = 0, ring = 0;         // rows along the loft, points round each row
  std::vector<Vector3> points;    // rows × ring, row-major
  std::vector<Vector3> normals;   // smooth, outward
  Vector3 at(int r, int j) const { return points[static_cast<size_t>(r * ring + (j % ring))]; }
  uint32_t index(int r, int j) const { return static_cast<uint32_t>(r * ring + (j % ring)); }
};

// One quad of a grid: its corners' row and ring index, its centre and outward normal.
struct LoftQuad {
  int row, col;
  Vector3 centre, normal;
};
using QuadTest = std::function<bool(const LoftQuad&)>;

// What the lofts are made from, in car space (x right, y up, z forward), metres.
struct LoftInput {
  Vector3 size;            // body box: width, height, length
  BodyShape shape;
  float bottomY = 0;       // the underside
  float frontAxleZ = 1.3f, rearAxleZ = -1.3f;
  float wheelRadius = 0.32f, wheelCentreY = 0;  // wheel centre height in car space
  int stations = 44;       // cross-sections along the lower body (not counting the end domes)
  int ring = 40;           // points round each cross-section (even)
  int glassRows = 10;      // rows from the window line to the roof's edge
};

struct LoftProfile {       // the heights and lengths the lofts were built to
  float waistY = 0, roofY = 0;
  float cabinFrontZ = 0, cabinRearZ = 0;  // the glasshouse's foot
  float noseZ = 0, tailZ = 0;
  float halfWidth = 0;
  float lampY = 0;          // centre height of the lamp clusters
  float bumperTopY = 0;
  float frontTopY = 0;      // height of the bonnet's leading edge
  float tailTopY = 0;       // height of the boot lid's trailing edge
};

LoftGrid LoftLowerBody(const LoftInput& in, LoftProfile& profile);
LoftGrid LoftGlasshouse(const LoftInput& in, const LoftProfile& profile);
// A box on the lower body behind the cab, for the goods vehicles.
LoftGrid LoftCargoBox(const LoftInput& in, const LoftProfile& profile);

// Appends the grid's quads that pass `test` (all when empty) to `mesh` as sub-mesh
// `submesh`, with every vertex moved `offset` along its normal and then by `shift`;
// the grid's normals come along.
// Vertices of one grid are added once however many quads use them.
struct GridCopy {
  explicit GridCopy(Mesh& m) : mesh(m) {}
  Mesh& mesh;
  void Add(const LoftGrid& g, const QuadTest& test, int submesh, float offset = 0, Vector3 shift = {});
 private:
  std::vector<int32_t> remap_;
  const LoftGrid* last_ = nullptr;
  float lastOffset_ = 0;
  Vector3 lastShift_;
};

// Each quad of the grid with its centre and normal, for region tests.
void ForEachQuad(const LoftGrid& g, const std::function<void(const LoftQuad&)>& f);

}  // namespace tv::scene
