// A road extruded along a spline between two percents: asphalt, lane markings and
// kerbs as one mesh of four sub-meshes, a low wall on each side, and the triangles the
// physics uses for the surface and for the walls. Rows sit at the same percents from
// either side of a boundary, so pieces built for neighbouring ranges meet exactly.
// Vertices are relative to `origin` (the piece's object position).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/splines/Spline.h"

namespace tv {

struct RoadProfile {
  float halfWidth = 6.5f;      // m, centre to the asphalt's edge
  float kerbWidth = 1.2f;      // m, striped band beyond each edge
  float wallGap = 0.6f;        // m, from the kerb's outer edge to the wall
  float wallHeight = 1.1f;     // m
  float wallThickness = 0.6f;  // m; thick enough that a fast car cannot pass through in one step
  float rowSpacing = 2.0f;     // m along the road between vertex rows
  float dashLength = 4.0f;     // m, centre line dash (and gap)
  float kerbBlock = 2.0f;      // m, each colour block of the kerbs
  float lineWidth = 0.18f;     // m, painted lines
  float uvMetres = 10.0f;      // m of road per texture repeat along it

  float wallOffset() const { return halfWidth + kerbWidth + wallGap; }
};

// Sub-meshes of the road mesh.
enum RoadSubmesh : int { kAsphalt = 0, kMarkings = 1, kKerbRed = 2, kKerbWhite = 3 };

struct RoadPiece {
  MeshPtr road;   // asphalt, markings, kerbs
  MeshPtr walls;  // both side walls
  std::vector<Vector3> surfaceVertices;  // the drivable surface, wall to wall
  std::vector<uint32_t> surfaceIndices;
  std::vector<Vector3> wallVertices;     // the walls as closed boxes for the physics
  std::vector<uint32_t> wallIndices;
};

RoadPiece BuildRoadPiece(const Spline& spline, double fromPercent, double toPercent, const RoadProfile& profile,
                         Vector3 origin);

}  // namespace tv
