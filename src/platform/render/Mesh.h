// A triangle mesh with writable vertices. Game code may change positions at run
// time (dents); `version()` tells a backend to upload again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math/Color.h"
#include "platform/base/math/Geometry.h"
#include "platform/base/math/Vector.h"

namespace tv {

class Mesh {
 public:
  explicit Mesh(std::string name = {});

  const std::string& name() const { return name_; }
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;    // one per vertex, or empty
  std::vector<Vector2> uv;         // one per vertex, or empty
  std::vector<Color> colors;       // one per vertex, or empty
  // One index list per material slot (sub-mesh); triangles, three indices each.
  // A triangle (a, b, c) faces the side Cross(b - a, c - a) points to.
  std::vector<std::vector<uint32_t>> submeshes;

  void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  // Call after writing vertices (or anything else) so backends re-upload.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  uint32_t id() const { return id_; }
  std::shared_ptr<Mesh> Clone() const;

 private:
  std::string name_;
  Bounds bounds_;
  uint64_t version_ = 1;
  uint32_t id_;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Procedural primitives; sizes in metres, centred on the origin unless said.
namespace Meshes {
MeshPtr Box(Vector3 size, int subdivisions = 1);  // subdivided faces so it can dent
MeshPtr Plane(float width, float depth, int cellsX = 1, int cellsZ = 1);  // in xz, facing +y
MeshPtr Sphere(float radius, int rings = 12, int segments = 24);
MeshPtr Cylinder(float radius, float height, int segments = 24);  // along y
MeshPtr Quad(float width, float height);  // in xy, facing -z (towards a camera looking +z)
}  // namespace Meshes

}  // namespace tv
