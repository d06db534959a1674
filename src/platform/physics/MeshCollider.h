// A collider made from a triangle list (vertices in the object's local space, three
// indices per triangle). Static and kinematic bodies use the triangles as they are;
// a dynamic body needs `convex`, which wraps the vertices in their convex hull.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace tv {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  MeshCollider(std::vector<Vector3> vertices, std::vector<uint32_t> indices, bool convex = false);
  ~MeshCollider() override;

  // Replaces the mesh; indices that point past the vertices drop their triangle (with a warning).
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  bool convex() const { return convex_; }
  void convex(bool on);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
  Vector3 ShapeOffset(Vector3) const override { return Vector3::zero(); }
  Bounds LocalBounds() const override { return localBounds_; }
  float Volume(Vector3 scale) const override;
  bool ContainsScaledPoint(Vector3 p, Vector3 scale) const override;
  bool UsesHull() const;

  std::vector<Vector3> vertices_;  // m, local
  std::vector<uint32_t> indices_;  // 3 per triangle
  bool convex_ = false;            // default false
  Bounds localBounds_;
  // Scaled copies the triangle shape points into; rebuilt with the shape.
  mutable std::vector<float> scaledVertices_;
  mutable std::vector<int> shapeIndices_;
  mutable std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

}  // namespace tv
