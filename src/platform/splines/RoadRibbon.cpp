#include "platform/splines/RoadRibbon.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// A quad between row a and row b, from lateral offset l0 to l1 (right positive),
// `lift` above the surface, facing the frame's up.
void Quad(Mesh& m, std::vector<uint32_t>& tris, const SplineSample& a, const SplineSample& b, float l0, float l1,
          float lift, float va, float vb, Vector3 origin) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  auto put = [&](const SplineSample& s, float l, float u, float v) {
    m.vertices.push_back(s.position + s.right * l + s.up * lift - origin);
    m.normals.push_back(s.up);
    m.uv.push_back({u, v});
  };
  put(a, l0, 0, va);
  put(a, l1, 1, va);
  put(b, l0, 0, vb);
  put(b, l1, 1, vb);
  // Seen from above with forward along +z and right along +x: (0, 2, 1) faces up.
  tris.insert(tris.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

}  // namespace

RoadPiece BuildRoadPiece(const Spline& spline, double from, double to, const RoadProfile& p, Vector3 origin) {
  RoadPiece piece;
  piece.road = std::make_shared<Mesh>("Road");
  piece.walls = std::make_shared<Mesh>("RoadWalls");
  Mesh& road = *piece.road;
  Mesh& walls = *piece.walls;
  road.submeshes.resize(4);
  walls.submeshes.resize(1);
  if (spline.empty() || to <= from) return piece;

  const double total = spline.length();
  const double arcFrom = from * total, arcTo = to * total;
  const int rows = std::max(2, static_cast<int>(std::ceil((arcTo - arcFrom) / p.rowSpacing)) + 1);
  std::vector<SplineSample> s(static_cast<size_t>(rows));
  std::vector<float> arc(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    // The last row is exactly `to`, so the next piece's first row is the same sample.
    const double t = i == rows - 1 ? to : from + (to - from) * i / (rows - 1);
    s[static_cast<size_t>(i)] = spline.Evaluate(t);
    arc[static_cast<size_t>(i)] = static_cast<float>(t * total);
  }

  const float hw = p.halfWidth, kerbOut = hw + p.kerbWidth, wall = p.wallOffset();
  const float line = p.lineWidth;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    const SplineSample& a = s[i];
    const SplineSample& b = s[i + 1];
    const float va = arc[i] / p.uvMetres, vb = arc[i + 1] / p.uvMetres;
    const float mid = (arc[i] + arc[i + 1]) * 0.5f;
    Quad(road, road.submeshes[kAsphalt], a, b, -hw, hw, 0, va, vb, origin);
    // Edge lines, and the dashed centre line.
    Quad(road, road.submeshes[kMarkings], a, b, -hw + 0.3f, -hw + 0.3f + line, 0.02f, va, vb, origin);
    Quad(road, road.submeshes[kMarkings], a, b, hw - 0.3f - line, hw - 0.3f, 0.02f, va, vb, origin);
    if (static_cast<long>(std::floor(mid / p.dashLength)) % 2 == 0)
      Quad(road, road.submeshes[kMarkings], a, b, -line * 0.5f, line * 0.5f, 0.02f, va, vb, origin);
    const int kerb = static_cast<long>(std::floor(mid / p.kerbBlock)) % 2 == 0 ? kKerbRed : kKerbWhite;
    Quad(road, road.submeshes[static_cast<size_t>(kerb)], a, b, -kerbOut, -hw, 0.01f, va, vb, origin);
    Quad(road, road.submeshes[static_cast<size_t>(kerb)], a, b, hw, kerbOut, 0.01f, va, vb, origin);
    // Verge between the kerb and the wall, in asphalt.
    Quad(road, road.submeshes[kAsphalt], a, b, -wall, -kerbOut, 0, va, vb, origin);
    Quad(road, road.submeshes[kAsphalt], a, b, kerbOut, wall, 0, va, vb, origin);
  }

  // The drivable surface: one strip from wall to wall (and a little under them).
  for (const SplineSample& r : s) {
    piece.surfaceVertices.push_back(r.position - r.right * (wall + p.wallThickness) - origin);
    piece.surfaceVertices.push_back(r.position + r.right * (wall + p.wallThickness) - origin);
  }
  for (uint32_t i = 0; i + 1 < s.size(); ++i) {
    const uint32_t a = 2 * i, b = a + 2;
    piece.surfaceIndices.insert(piece.surfaceIndices.end(), {a, b, a + 1, a + 1, b, b + 1});
  }

  // Walls: a box section per side (inner face, top, outer face), drawn and collided alike.
  const float base = -0.4f, top = p.wallHeight, th = p.wallThickness;
  for (int side : {-1, 1}) {
    const float inner = static_cast<float>(side) * wall, outer = static_cast<float>(side) * (wall + th);
    // Corners of the section, road-side bottom first, going over the top.
    const Vector2 section[4] = {{inner, base}, {inner, top}, {outer, top}, {outer, base}};
    const auto first = static_cast<uint32_t>(piece.wallVertices.size());
    for (const SplineSample& r : s)
      for (const Vector2& c : section) piece.wallVertices.push_back(r.position + r.right * c.x + r.up * c.y - origin);
    for (uint32_t i = 0; i + 1 < s.size(); ++i)
      for (uint32_t f = 0; f < 3; ++f) {
        const uint32_t a0 = first + 4 * i + f, a1 = a0 + 1, b0 = a0 + 4, b1 = a1 + 4;
        // Winding so each face looks away from the wall's inside.
        if (side > 0)
          piece.wallIndices.insert(piece.wallIndices.end(), {a0, b0, a1, a1, b0, b1});
        else
          piece.wallIndices.insert(piece.wallIndices.end(), {a0, a1, b0, a1, b1, b0});
      }
  }
  // The drawn walls get their own vertices per face, so each face is lit flat.
  for (size_t t = 0; t + 2 < piece.wallIndices.size(); t += 3) {
    const auto base3 = static_cast<uint32_t>(walls.vertices.size());
    for (size_t k = 0; k < 3; ++k) {
      walls.vertices.push_back(piece.wallVertices[piece.wallIndices[t + k]]);
      walls.uv.push_back({static_cast<float>(k == 1), static_cast<float>(k == 2)});
    }
    walls.submeshes[0].insert(walls.submeshes[0].end(), {base3, base3 + 1, base3 + 2});
  }
  walls.RecalculateNormals();
  road.RecalculateBounds();
  walls.RecalculateBounds();
  return piece;
}

}  // namespace tv
