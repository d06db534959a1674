#include "scene/cars/CarBodyMesh.h"

#include <algorithm>
#include <functional>

namespace tv::scene {

namespace {

constexpr int kBodyCells = 8;  // per face edge: about 0.5 m cells on a saloon, enough to dent

// Appends `src` to `dst` with every vertex moved by `place`.
void Append(Mesh& dst, const Mesh& src, const std::function<Vector3(Vector3)>& place) {
  const uint32_t base = static_cast<uint32_t>(dst.vertices.size());
  for (const Vector3& v : src.vertices) dst.vertices.push_back(place(v));
  dst.uv.insert(dst.uv.end(), src.uv.begin(), src.uv.end());
  if (dst.submeshes.empty()) dst.submeshes.emplace_back();
  for (const auto& sub : src.submeshes)
    for (uint32_t i : sub) dst.submeshes[0].push_back(base + i);
}

void Finish(Mesh& m) {
  if (m.uv.size() != m.vertices.size()) m.uv.clear();
  m.RecalculateNormals();
  m.RecalculateBounds();
}

// A box of `size` centred at `centre` whose top is drawn in: x by `narrow` and z by
// `taper` (shares of the width and length at each side), linearly with height.
std::function<Vector3(Vector3)> Tapered(Vector3 size, Vector3 centre, float narrow, float taper) {
  return [=](Vector3 v) {
    const float t = std::clamp(v.y / size.y + 0.5f, 0.0f, 1.0f);
    return Vector3{v.x * (1 - 2 * narrow * t) + centre.x, v.y + centre.y, v.z * (1 - 2 * taper * t) + centre.z};
  };
}

}  // namespace

CarBodyMeshes BuildCarBody(Vector3 size, const BodyShape& s, float bottomY) {
  CarBodyMeshes out;
  const float W = size.x, H = size.y, L = size.z;
  out.bottomY = bottomY;
  out.waistY = bottomY + H * s.waist;
  out.roofY = bottomY + H;
  out.cabinFrontZ = L * 0.5f - L * s.hood;
  out.cabinRearZ = -L * 0.5f + L * s.boot;

  // Lower body: the hood falls towards the nose and the boot lid towards the tail;
  // the sills tuck in a little.
  const float lowerH = out.waistY - bottomY;
  auto body = std::make_shared<Mesh>("CarBody");
  const MeshPtr lower = Meshes::Box({W, lowerH, L}, kBodyCells);
  const float hoodDrop = lowerH * 0.22f, bootDrop = lowerH * 0.12f;
  Append(*body, *lower, [&](Vector3 v) {
    const float up = v.y / lowerH + 0.5f;  // 0 underside .. 1 window line
    float y = v.y;
    if (v.z > out.cabinFrontZ) y -= hoodDrop * up * (v.z - out.cabinFrontZ) / std::max(0.01f, L * 0.5f - out.cabinFrontZ);
    if (v.z < out.cabinRearZ) y -= bootDrop * up * (out.cabinRearZ - v.z) / std::max(0.01f, out.cabinRearZ + L * 0.5f);
    const float tuck = 1 - 0.04f * (1 - up);
    return Vector3{v.x * tuck, y + bottomY + lowerH * 0.5f, v.z};
  });

  // The cabin between the window line and the roof.
  const float cabinH = out.roofY - out.waistY;
  const float cabinL = out.cabinFrontZ - out.cabinRearZ;
  const Vector3 cabinSize{W * 0.94f, cabinH, cabinL};
  const Vector3 cabinCentre{0, out.waistY + cabinH * 0.5f, (out.cabinFrontZ + out.cabinRearZ) * 0.5f};
  const auto cabinPlace = Tapered(cabinSize, cabinCentre, s.roofNarrow, s.roofTaper);

  // Roof: a thin painted slab on top of the cabin, drawn in like it.
  const float roofT = std::min(0.06f, cabinH * 0.2f);
  const MeshPtr roof = Meshes::Box({cabinSize.x, roofT, cabinL}, 4);
  Append(*body, *roof, [&](Vector3 v) { return cabinPlace({v.x, v.y + cabinH * 0.5f - roofT * 0.5f + 0.005f, v.z}); });
  Finish(*body);
  out.body = body;

  auto cabin = std::make_shared<Mesh>("CarCabin");
  Append(*cabin, *Meshes::Box(cabinSize, 2), cabinPlace);
  Finish(*cabin);
  out.cabin = cabin;

  // Glass: a band just outside the cabin from a little above the window line to under the roof.
  const float glassBottom = cabinH * 0.06f, glassTop = cabinH - roofT;
  const float glassH = glassTop - glassBottom;
  auto glass = std::make_shared<Mesh>("CarGlass");
  const MeshPtr band = Meshes::Box({cabinSize.x * 1.015f, glassH, cabinL * 1.01f}, 2);
  Append(*glass, *band, [&](Vector3 v) {
    const float yInCabin = v.y + glassBottom + glassH * 0.5f - cabinH * 0.5f;
    Vector3 p = cabinPlace({v.x, yInCabin, v.z});
    return p;
  });
  Finish(*glass);
  out.glass = glass;
  return out;
}

}  // namespace tv::scene
