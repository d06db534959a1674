/*
 * Copies scaled, turned and moved geometry into one growing mesh per material, until Build hangs
 * those meshes in the scene and empties the batch. All adding goes through MeshFor, which finds or
 * opens the material's mesh, and keeps positions, normals and uvs equally long with the triangles
 * in sub-mesh 0. Vertex colours stay absent until a first tint; from then on untinted additions
 * are padded with white.
 */
#include "scene/roads/StaticBatch.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace tv::scene {

namespace {
// Made on the first call and kept. Its edges are 1 long, so the scale AddBox hands to Add is the
// box's size.
const Mesh& UnitBox() {
  static const MeshPtr box = Meshes::Box({1, 1, 1});
  return *box;
}
}  // namespace

// Materials match by pointer, so two alike in looks still get a mesh each. The mesh sits behind
// its own pointer, so the reference survives growth of parts_.
Mesh& StaticBatch::MeshFor(const MaterialPtr& material) {
  for (Part& p : parts_)
    if (p.material == material) return *p.mesh;
  parts_.push_back({material, std::make_shared<Mesh>("Batch")});
  // Add, AddFlat and Build index sub-mesh 0 without checking, so it must exist from the start.
  parts_.back().mesh->submeshes.resize(1);
  return *parts_.back().mesh;
}

void StaticBatch::Add(const Mesh& mesh, const MaterialPtr& material, Vector3 at, Vector3 scale, float yawDegrees) {
  Mesh& out = MeshFor(material);
  const float a = yawDegrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  // Yaw as the engine turns: +90 takes +z to +x.
  auto turn = [c, s](Vector3 v) { return Vector3{c * v.x + s * v.z, v.y, -s * v.x + c * v.z}; };
  // Source indices count from 0 and are shifted past what is already gathered: with 24 vertices
  // present, index 3 becomes 27.
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
  const bool hasUv = mesh.uv.size() == mesh.vertices.size();
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 v = mesh.vertices[i];
    out.vertices.push_back(at + turn({v.x * scale.x, v.y * scale.y, v.z * scale.z}));
    // Normals take the inverse scale, so a squashed sphere still shades as one.
    const Vector3 n = hasNormals ? mesh.normals[i] : Vector3::up();
    // Every scale component must be non-zero here. With scale (2, 1, 1) a 45 degree normal (0.71,
    // 0.71, 0) becomes (0.45, 0.89, 0).
    out.normals.push_back(turn(Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}.normalized()));
    out.uv.push_back(hasUv ? mesh.uv[i] : Vector2{0, 0});
  }
  if (!out.colors.empty()) out.colors.resize(out.vertices.size(), Color::white());
  // A mirroring scale turns the triangles inside out; swap their winding back.
  const bool mirrored = scale.x * scale.y * scale.z < 0;
  std::vector<uint32_t>& tris = out.submeshes[0];
  for (const std::vector<uint32_t>& sub : mesh.submeshes)
    for (size_t t = 0; t + 2 < sub.size(); t += 3) {
      tris.push_back(base + sub[t]);
      tris.push_back(base + sub[mirrored ? t + 2 : t + 1]);
      tris.push_back(base + sub[mirrored ? t + 1 : t + 2]);
    }
}

void StaticBatch::AddTinted(const Mesh& mesh, const MaterialPtr& material, Color tint, Vector3 at, Vector3 scale,
                            float yawDegrees) {
  Mesh& out = MeshFor(material);
  const size_t before = out.vertices.size();
  Add(mesh, material, at, scale, yawDegrees);
  // If colours were already in use, Add has padded the new vertices with white; this cuts that
  // padding off so the next line can fill the same places with the tint.
  out.colors.resize(before, Color::white());  // what was added untinted
  out.colors.resize(out.vertices.size(), tint);
}

void StaticBatch::AddBox(Vector3 at, Vector3 size, const MaterialPtr& material, float yawDegrees) {
  Add(UnitBox(), material, at, size, yawDegrees);
}

void StaticBatch::AddFlat(Vector3 centre, float width, float length, const MaterialPtr& material, float uvScale) {
  Mesh& out = MeshFor(material);
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  const float hw = width * 0.5f, hl = length * 0.5f, k = uvScale > 0 ? 1 / uvScale : 1;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const Vector3 p = centre + Vector3{i ? hw : -hw, 0, j ? hl : -hl};
      out.vertices.push_back(p);
      out.normals.push_back(Vector3::up());
      // The uv comes from the position, not the corner, so neighbouring strips continue one
      // pattern: at uvScale 2, x = 3 gives u = 1.5.
      out.uv.push_back({p.x * k, p.z * k});
    }
  if (!out.colors.empty()) out.colors.resize(out.vertices.size(), Color::white());
  // Corners 0 and 1 lie at -z, 2 and 3 at +z; both triangles wind the same way.
  out.submeshes[0].insert(out.submeshes[0].end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

int StaticBatch::Build(SceneObject& parent, const std::string& name, bool castShadows) {
  int made = 0;
  for (Part& p : parts_) {
    if (p.mesh->submeshes[0].empty()) continue;
    p.mesh->RecalculateBounds();
    SceneObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.AddComponent<MeshFilter>().sharedMesh = p.mesh;
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.sharedMaterial(p.material);
    r.castShadows = castShadows;
    ++made;
  }
  // The mesh filters now hold the meshes. Later additions open new ones and leave the built
  // children unchanged.
  parts_.clear();
  return made;
}

const Mesh* StaticBatch::MeshOf(const MaterialPtr& material) const {
  for (const Part& p : parts_)
    if (p.material == material) return p.mesh.get();
  return nullptr;
}

size_t StaticBatch::vertexCount() const {
  size_t n = 0;
  for (const Part& p : parts_) n += p.mesh->vertices.size();
  return n;
}

}  // namespace tv::scene
