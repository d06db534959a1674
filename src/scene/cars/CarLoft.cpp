#include "scene/cars/CarLoft.h"

#include <algorithm>
#include <cmath>

namespace tv::scene {

namespace {

constexpr float kPi = 3.14159265f;

// sign(v) |v|^p: the superellipse's coordinate.
float SignedPow(float v, float p) { return std::copysign(std::pow(std::fabs(v), p), v); }

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Smooth outward normals from the grid's own quads (both triangles of each).
void ComputeNormals(LoftGrid& g) {
  g.normals.assign(g.points.size(), Vector3::zero());
  for (int r = 0; r + 1 < g.rows; ++r)
    for (int j = 0; j < g.ring; ++j) {
      const uint32_t a = g.index(r, j), b = g.index(r, j + 1), c = g.index(r + 1, j), d = g.index(r + 1, j + 1);
      auto add = [&](uint32_t p, uint32_t q, uint32_t s) {
        const Vector3 n = Vector3::Cross(g.points[q] - g.points[p], g.points[s] - g.points[p]);
        g.normals[p] += n;
        g.normals[q] += n;
        g.normals[s] += n;
      };
      add(a, b, c);
      add(b, d, c);
    }
  for (Vector3& n : g.normals) n = n.normalized();
}

// The lower body's outline at one station: half width, underside and top.
struct Section {
  float halfWidth, bottom, top;
};

// A ring of `ring` points round a section centred on x = 0, a rounder top half
// than bottom half; point 0 is under the middle, then the right side, the top and the left.
void PushRing(LoftGrid& g, const Section& s, float z, const LoftInput& in) {
  const float yc = (s.top + s.bottom) * 0.5f, hh = (s.top - s.bottom) * 0.5f;
  const float axles[2] = {in.frontAxleZ, in.rearAxleZ};
  const float archR = in.wheelRadius * 1.12f + 0.04f;
  for (int j = 0; j < g.ring; ++j) {
    const float th = 2 * kPi * static_cast<float>(j) / static_cast<float>(g.ring);
    const float sn = std::sin(th), cs = std::cos(th);
    const float n = cs > 0 ? 7.0f : 3.2f;  // flat underside, rounded shoulders
    float x = s.halfWidth * SignedPow(sn, 2 / n);
    float y = yc - hh * SignedPow(cs, 2 / n);
    // Wheel arches: the side's lower edge lifts over each wheel in a half circle.
    for (float za : axles) {
      const float dz = z - za;
      if (std::fabs(dz) >= archR) continue;
      const float archY = in.wheelCentreY + std::sqrt(archR * archR - dz * dz);
      const float side = Smooth((std::fabs(x) - 0.5f * s.halfWidth) / (0.3f * s.halfWidth));
      if (y < archY) y += (archY - y) * side;
    }
    g.points.push_back({x, y, z});
  }
}

// A tube raised from a foot outline to a crowned top, closed by a dome: the
// glasshouse and the goods box. Rows rise from the foot; ring point 0 is at the front.
struct Raise {
  float footFront, footRear;   // z of the foot's ends
  float frontRake, rearRake;   // m each end draws in by at the top
  float halfWidth, narrow;     // foot half width, share drawn in at the top
  float yFoot, yEdge, crown;   // heights: foot, the top's edge, crown above it
  float exponent;              // plan superellipse: higher is squarer
  int rows, ring;
};

LoftGrid RaiseGrid(const Raise& p) {
  LoftGrid g;
  g.ring = p.ring;
  constexpr int kDome = 5;
  auto ringAt = [&](float t, float scale, float y) {
    const float front = p.footFront - p.frontRake * t, rear = p.footRear + p.rearRake * t;
    const float zc = (front + rear) * 0.5f, lg = std::max(0.05f, (front - rear) * 0.5f) * scale;
    const float wg = p.halfWidth * (1 - p.narrow * t) * scale;
    for (int j = 0; j < g.ring; ++j) {
      const float ps = 2 * kPi * static_cast<float>(j) / static_cast<float>(g.ring);
      g.points.push_back({wg * SignedPow(std::sin(ps), 2 / p.exponent), y, zc + lg * SignedPow(std::cos(ps), 2 / p.exponent)});
    }
  };
  for (int r = 0; r <= p.rows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(p.rows);
    ringAt(t, 1, p.yFoot + (p.yEdge - p.yFoot) * t);
  }
  for (int k = 1; k <= kDome; ++k) {
    const float f = static_cast<float>(k) / kDome;
    ringAt(1, std::cbrt(1 - f * f * f), p.yEdge + p.crown * std::sqrt(f));
  }
  g.rows = p.rows + 1 + kDome;
  ComputeNormals(g);
  return g;
}

}  // namespace

LoftGrid LoftLowerBody(const LoftInput& in, LoftProfile& pf) {
  const float W = in.size.x, H = in.size.y, L = in.size.z;
  const BodyShape& sh = in.shape;
  pf.halfWidth = W * 0.5f;
  pf.waistY = in.bottomY + H * sh.waist;
  pf.roofY = in.bottomY + H;
  pf.cabinFrontZ = L * 0.5f - L * sh.hood;
  pf.cabinRearZ = -L * 0.5f + L * sh.boot;
  pf.noseZ = L * 0.5f;
  pf.tailZ = -L * 0.5f;
  const float lowerH = pf.waistY - in.bottomY;
  const float noseR = std::clamp(L * 0.08f, 0.12f, 0.42f) * (0.5f + sh.hood), tailR = std::clamp(L * 0.06f, 0.1f, 0.35f);
  const float hoodDrop = lowerH * 0.24f * std::min(1.0f, sh.hood * 4), bootDrop = lowerH * 0.14f * std::min(1.0f, sh.boot * 5);
  const float z0 = pf.tailZ + tailR, z1 = pf.noseZ - noseR;

  auto section = [&](float z) {
    Section s;
    const float toEnd = std::max((z - (pf.noseZ - L * 0.22f)) / (L * 0.22f), ((pf.tailZ + L * 0.2f) - z) / (L * 0.2f));
    const float e = std::clamp(toEnd, 0.0f, 1.0f);
    s.halfWidth = pf.halfWidth * (1 - 0.06f * e * e);
    s.bottom = in.bottomY + 0.07f * e * e;
    s.top = pf.waistY;
    if (z > pf.cabinFrontZ) s.top -= hoodDrop * std::pow((z - pf.cabinFrontZ) / std::max(0.01f, pf.noseZ - pf.cabinFrontZ), 1.6f);
    if (z < pf.cabinRearZ) s.top -= bootDrop * std::pow((pf.cabinRearZ - z) / std::max(0.01f, pf.cabinRearZ - pf.tailZ), 1.6f);
    return s;
  };

  LoftGrid g;
  g.ring = in.ring;
  constexpr int kDome = 6;
  // Rounded ends: the end section drawn in by the same distance on every side as it
  // goes out, so the end is a flat panel with rounded edges. (Scaled towards its
  // centre instead, the wide sides and the low top met in creases: an X across it.)
  auto dome = [&](float zBase, float radius, float dir, int k) {
    const Section s = section(zBase);
    const float f = static_cast<float>(k) / kDome;
    const float yc = (s.top + s.bottom) * 0.5f, h = (s.top - s.bottom) * 0.5f;
    const float inset = h * (1 - std::pow(1 - std::pow(f, 2.5f), 1 / 2.5f));
    PushRing(g, {s.halfWidth - inset, yc - (h - inset), yc + (h - inset)}, zBase + dir * radius * f, in);
  };
  for (int k = kDome; k >= 1; --k) dome(z0, tailR, -1, k);
  for (int i = 0; i < in.stations; ++i) {
    const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(in.stations - 1);
    PushRing(g, section(z), z, in);
  }
  for (int k = 1; k <= kDome; ++k) dome(z1, noseR, 1, k);
  g.rows = in.stations + 2 * kDome;
  ComputeNormals(g);

  pf.frontTopY = section(z1).top;
  pf.tailTopY = section(z0).top;
  pf.lampY = in.bottomY + (pf.frontTopY - in.bottomY) * 0.72f;
  pf.bumperTopY = in.bottomY + (pf.frontTopY - in.bottomY) * 0.38f;
  return g;
}

LoftGrid LoftGlasshouse(const LoftInput& in, const LoftProfile& pf) {
  const BodyShape& sh = in.shape;
  const float cabinL = pf.cabinFrontZ - pf.cabinRearZ;
  const float crown = std::min(0.05f, in.size.x * 0.025f);
  Raise p;
  p.footFront = pf.cabinFrontZ;
  p.footRear = pf.cabinRearZ;
  p.frontRake = std::min(cabinL * sh.roofTaper * 1.5f, cabinL * 0.45f);
  p.rearRake = std::min(cabinL * sh.roofTaper * 0.9f, cabinL * 0.3f);
  p.halfWidth = pf.halfWidth * 0.93f;
  p.narrow = 2 * sh.roofNarrow;
  p.yFoot = pf.waistY - 0.03f;
  p.yEdge = pf.roofY - crown;
  p.crown = crown;
  p.exponent = 5;
  p.rows = in.glassRows;
  p.ring = in.ring;
  return RaiseGrid(p);
}

LoftGrid LoftCargoBox(const LoftInput& in, const LoftProfile& pf) {
  Raise p;
  p.footFront = pf.cabinRearZ - 0.12f;
  p.footRear = pf.tailZ + 0.08f;
  p.frontRake = p.rearRake = 0;
  p.halfWidth = pf.halfWidth * 0.99f;
  p.narrow = 0;
  p.yFoot = pf.waistY - 0.4f;
  p.yEdge = pf.roofY - 0.02f;
  p.crown = 0.02f;
  p.exponent = 14;
  p.rows = 4;
  p.ring = in.ring;
  return RaiseGrid(p);
}

void ForEachQuad(const LoftGrid& g, const std::function<void(const LoftQuad&)>& f) {
  for (int r = 0; r + 1 < g.rows; ++r)
    for (int j = 0; j < g.ring; ++j) {
      const uint32_t idx[4] = {g.index(r, j), g.index(r, j + 1), g.index(r + 1, j), g.index(r + 1, j + 1)};
      LoftQuad q{r, j, {}, {}};
      for (uint32_t i : idx) {
        q.centre += g.points[i] * 0.25f;
        q.normal += g.normals[i];
      }
      q.normal = q.normal.normalized();
      f(q);
    }
}

void GridCopy::Add(const LoftGrid& g, const QuadTest& test, int submesh, float offset, Vector3 shift) {
  if (last_ != &g || lastOffset_ != offset || !(lastShift_ == shift)) {
    remap_.assign(g.points.size(), -1);
    last_ = &g;
    lastOffset_ = offset;
    lastShift_ = shift;
  }
  if (mesh.submeshes.size() <= static_cast<size_t>(submesh)) mesh.submeshes.resize(static_cast<size_t>(submesh) + 1);
  std::vector<uint32_t>& tris = mesh.submeshes[static_cast<size_t>(submesh)];
  auto vertex = [&](uint32_t i) {
    if (remap_[i] < 0) {
      remap_[i] = static_cast<int32_t>(mesh.vertices.size());
      mesh.vertices.push_back(g.points[i] + g.normals[i] * offset + shift);
      mesh.normals.push_back(g.normals[i]);
    }
    return static_cast<uint32_t>(remap_[i]);
  };
  ForEachQuad(g, [&](const LoftQuad& q) {
    if (test && !test(q)) return;
    const uint32_t a = vertex(g.index(q.row, q.col)), b = vertex(g.index(q.row, q.col + 1));
    const uint32_t c = vertex(g.index(q.row + 1, q.col)), d = vertex(g.index(q.row + 1, q.col + 1));
    tris.insert(tris.end(), {a, b, c, b, d, c});
  });
}

}  // namespace tv::scene
