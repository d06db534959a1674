/*
 * Edits a triangle mesh and builds ready-made boxes, planes, spheres, cylinders and quads. Each
 * builder fills vertices, normals and uv side by side, hands its index list to SetTriangles, then
 * calls RecalculateBounds, which reads the finished vertices. Winding carries the facing
 * throughout: the builders order corners to agree with the normals they store, and
 * RecalculateNormals derives normals from that same order. Replacing triangles or normals through
 * these methods raises the version; code that writes the public arrays directly has to call
 * MarkChanged itself.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>

#include "platform/base/math/Mathf.h"

namespace tv {

namespace {
// The counter is atomic, so meshes built on different threads at once still get different ids; the
// first is 1.
uint32_t NextMeshId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

// Replaces one slot's whole list; a negative slot is ignored and leaves the version alone. Slots
// skipped over become empty lists: slot 2 on a new mesh makes three, with 0 and 1 empty. Indices
// are not checked against the vertices here.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
  if (submesh < 0) return;
  if (submeshes.size() <= static_cast<size_t>(submesh)) submeshes.resize(static_cast<size_t>(submesh) + 1);
  submeshes[static_cast<size_t>(submesh)] = std::move(indices);
  ++version_;
}

void Mesh::RecalculateNormals() {
  const size_t n = vertices.size();
  normals.assign(n, Vector3::zero());
  const Vector3* v = vertices.data();
  Vector3* out = normals.data();
  for (const auto& tris : submeshes) {
    const uint32_t* t = tris.data();
    // One or two indices left over at the end form no triangle: 8 indices give a count of 6.
    const size_t count = tris.size() - tris.size() % 3;
    for (size_t i = 0; i < count; i += 3) {
      const uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
      // An index past the last vertex would write outside normals, so its triangle is left out.
      if ((a >= n) | (b >= n) | (c >= n)) continue;
      // A triangle (a, b, c) faces where Cross(b - a, c - a) points.
      const Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
      // The cross product is as long as twice the triangle's area, so large triangles pull a
      // shared vertex's normal more than small ones. The sums are normalized only after every
      // sub-mesh has been added.
      out[a] += f;
      out[b] += f;
      out[c] += f;
    }
  }
  for (Vector3& nrm : normals) nrm = nrm.normalized();
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex: starting from zero would stretch the box to the origin for a mesh
  // that lies away from it.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  // The constructor gives the copy its own id and version 1; the arrays are copied too, so denting
  // the copy leaves this mesh as it was.
  auto m = std::make_shared<Mesh>(name_);
  m->vertices = vertices;
  m->normals = normals;
  m->uv = uv;
  m->colors = colors;
  m->submeshes = submeshes;
  m->bounds_ = bounds_;
  return m;
}

namespace Meshes {

namespace {
// Appends one subdivided face: origin corner, two edge vectors, normal.
void AddFace(Mesh& m, std::vector<uint32_t>& tris, Vector3 origin, Vector3 du, Vector3 dv, int n) {
  // Taken before the corners are added, so the face's indices follow on from what the mesh already
  // holds. With n = 2 a face adds 9 vertices and 8 triangles.
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const Vector3 normal = Vector3::Cross(du, dv).normalized();
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
      m.vertices.push_back(origin + du * u + dv * v);
      m.normals.push_back(normal);
      m.uv.push_back({u, v});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const uint32_t a = base + static_cast<uint32_t>(j * (n + 1) + i);
      const uint32_t b = a + 1, c = a + static_cast<uint32_t>(n + 1), d = c + 1;
      // Both halves of the cell turn from du towards dv, which keeps their facing equal to the
      // stored normal.
      tris.insert(tris.end(), {a, b, c, b, d, c});
    }
}
}  // namespace

MeshPtr Box(Vector3 size, int subdivisions) {
  auto m = std::make_shared<Mesh>("Box");
  // At least one cell, as AddFace divides by this count.
  const int n = std::max(1, subdivisions);
  const Vector3 h = size * 0.5f;
  std::vector<uint32_t> tris;
  // Each face: corner and edges chosen so Cross(du, dv) points outward.
  AddFace(*m, tris, {-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}, n);    // +z
  AddFace(*m, tris, {h.x, -h.y, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}, n);   // -z
  AddFace(*m, tris, {h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, n);    // +x
  AddFace(*m, tris, {-h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, n);   // -x
  AddFace(*m, tris, {-h.x, h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, n);    // +y
  AddFace(*m, tris, {-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, n);   // -y
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}

MeshPtr Plane(float width, float depth, int cellsX, int cellsZ) {
  auto m = std::make_shared<Mesh>("Plane");
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / cellsX, v = static_cast<float>(j) / cellsZ;
      m->vertices.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
      m->normals.push_back(Vector3::up());
      m->uv.push_back({u, v});
    }
  std::vector<uint32_t> tris;
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      const uint32_t a = static_cast<uint32_t>(j * (cellsX + 1) + i), b = a + 1;
      const uint32_t c = a + static_cast<uint32_t>(cellsX + 1), d = c + 1;
      // From a, c lies along +z and b along +x; z cross x is +y, so c comes before b to face up.
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}

MeshPtr Sphere(float radius, int rings, int segments) {
  auto m = std::make_shared<Mesh>("Sphere");
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  for (int r = 0; r <= rings; ++r) {
    const float phi = Mathf::PI * r / rings;  // 0 at the top
    // The last column repeats the first one's positions with u = 1 instead of 0. Sharing them
    // would run the whole texture backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * Mathf::PI * s / segments;
      const Vector3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
      m->vertices.push_back(n * radius);
      m->normals.push_back(n);
      m->uv.push_back({static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings});
    }
  }
  std::vector<uint32_t> tris;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = static_cast<uint32_t>(r * (segments + 1) + s), b = a + 1;
      const uint32_t c = a + static_cast<uint32_t>(segments + 1), d = c + 1;
      // In the top ring a and b are the same point, so the first triangle has no area; in the
      // bottom ring the second has next to none.
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}

MeshPtr Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>("Cylinder");
  segments = std::max(3, segments);
  std::vector<uint32_t> tris;
  const float h = height * 0.5f;
  // Wall vertices come in pairs, bottom then top, so column s starts at index 2 * s.
  for (int s = 0; s <= segments; ++s) {
    const float theta = 2 * Mathf::PI * s / segments;
    const Vector3 n{std::sin(theta), 0, std::cos(theta)};
    m->vertices.push_back(n * radius + Vector3{0, -h, 0});
    m->vertices.push_back(n * radius + Vector3{0, h, 0});
    m->normals.push_back(n);
    m->normals.push_back(n);
    m->uv.push_back({static_cast<float>(s) / segments, 0});
    m->uv.push_back({static_cast<float>(s) / segments, 1});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = static_cast<uint32_t>(2 * s), b = a + 1, c = a + 2, d = a + 3;
    tris.insert(tris.end(), {a, c, b, c, d, b});
  }
  // The caps need rim vertices of their own: the wall's normals point sideways, these along y.
  for (int cap = 0; cap < 2; ++cap) {
    const float y = cap ? h : -h;
    const Vector3 n = cap ? Vector3::up() : Vector3::down();
    const uint32_t centre = static_cast<uint32_t>(m->vertices.size());
    m->vertices.push_back({0, y, 0});
    m->normals.push_back(n);
    m->uv.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * Mathf::PI * s / segments;
      m->vertices.push_back({std::sin(theta) * radius, y, std::cos(theta) * radius});
      m->normals.push_back(n);
      m->uv.push_back({0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
    }
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
      // Rim points run from +z towards +x, which faces up when taken in order; the bottom cap
      // swaps them to face down.
      if (cap)
        tris.insert(tris.end(), {centre, a, b});
      else
        tris.insert(tris.end(), {centre, b, a});
    }
  }
  m->SetTriangles(std::move(tris));
  m->RecalculateBounds();
  return m;
}

MeshPtr Quad(float width, float height) {
  auto m = std::make_shared<Mesh>("Quad");
  const float w = width * 0.5f, h = height * 0.5f;
  m->vertices = {{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}};
  m->normals.assign(4, Vector3::back());
  m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Goes up the left edge first: +y cross +x is -z, matching the stored normals.
  m->SetTriangles({0, 2, 1, 1, 2, 3});
  m->RecalculateBounds();
  return m;
}

}  // namespace Meshes
}  // namespace tv
