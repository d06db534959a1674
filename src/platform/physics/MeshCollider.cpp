/*
 * Stores a triangle mesh and builds the Bullet shape for it at the scale Physics asks for. SetMesh
 * filters the indices once, so later code can look up vertices without checking; UsesHull then
 * decides between the convex hull and the exact triangles, for the shape and the point test alike.
 * The triangle shape reads from buffers held by the collider, which must stay unchanged while that
 * shape is in use.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletWorld.h"

namespace tv {

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<uint32_t> indices, bool convex)
    : convex_(convex) {
  SetMesh(std::move(vertices), std::move(indices));
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  // Leftover indices that make no whole triangle count as dropped: 8 indices leave 2, and one bad
  // triangle among the rest makes it 5.
  size_t dropped = indices.size() % 3;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
      dropped += 3;
      continue;
    }
    kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  if (dropped > 0)
    Log::Warning("mesh collider: " + std::to_string(dropped) +
                 " indices out of range or incomplete; their triangles are left out");
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  localBounds_ = Bounds();
  if (!vertices_.empty()) {
    // Starts at a vertex rather than the origin: x values from 5 to 7 must give 5..7, not 0..7.
    localBounds_ = Bounds(vertices_.front(), Vector3::zero());
    for (const Vector3& v : vertices_) localBounds_.Encapsulate(v);
  }
  ShapeChanged();
}

void MeshCollider::convex(bool on) {
  if (on == convex_) return;
  convex_ = on;
  ShapeChanged();
}

bool MeshCollider::UsesHull() const {
  if (convex_) return true;
  // Triangles cannot be simulated as a moving body; use the hull there instead.
  const RigidBody* b = attachedRigidbody();
  return b && !b->isKinematic();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
  triangles_.reset();
  if (vertices_.empty()) return std::make_unique<btEmptyShape>();
  // Vertices without triangles can still form a hull, whatever the body.
  if (UsesHull() || indices_.empty()) {
    if (!convex_)
      Log::Warning("mesh collider on a moving body must be convex; using its convex hull", name());
    auto hull = std::make_unique<btConvexHullShape>();
    // The false puts off the bounds update, which is done once after the loop.
    for (const Vector3& v : vertices_) hull->addPoint(detail::ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
  }
  scaledVertices_.clear();
  scaledVertices_.reserve(vertices_.size() * 3);
  for (const Vector3& v : vertices_) {
    const Vector3 s = Vector3::Scale(v, scale);
    scaledVertices_.insert(scaledVertices_.end(), {s.x, s.y, s.z});
  }
  // Copied to int to match PHY_INTEGER. The btIndexedMesh below takes only pointers, so both
  // buffers are filled before it is set up.
  shapeIndices_.assign(indices_.begin(), indices_.end());
  btIndexedMesh mesh;
  mesh.m_numTriangles = static_cast<int>(shapeIndices_.size() / 3);
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(shapeIndices_.data());
  mesh.m_triangleIndexStride = 3 * sizeof(int);
  mesh.m_numVertices = static_cast<int>(vertices_.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(scaledVertices_.data());
  mesh.m_vertexStride = 3 * sizeof(float);
  mesh.m_indexType = PHY_INTEGER;
  mesh.m_vertexType = PHY_FLOAT;
  triangles_ = std::make_unique<btTriangleIndexVertexArray>();
  triangles_->addIndexedMesh(mesh, PHY_INTEGER);
  return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

float MeshCollider::Volume(Vector3 scale) const {
  // A 2 x 1 x 0.5 box at scale 2 gives 4 * 2 * 1 = 8. A flat mesh gives 0, which RebuildBody
  // raises to a tiny minimum for solid colliders.
  const Vector3 s = Vector3::Scale(localBounds_.size(), scale);
  return std::fabs(s.x * s.y * s.z);  // the box around it: only weights centre of mass and inertia
}

bool MeshCollider::ContainsScaledPoint(Vector3 p, Vector3 scale) const {
  if (!UsesHull()) return false;  // triangles have no inside; backfaces are not hit anyway
  // Inside when on the centre's side of every triangle's plane (exact for convex meshes,
  // whichever way they are wound).
  if (indices_.empty()) return false;
  Vector3 centre;
  for (const Vector3& v : vertices_) centre += Vector3::Scale(v, scale);
  // Never divides by zero: SetMesh keeps a triangle only if its vertices exist, and an empty index
  // list has returned above.
  centre /= static_cast<float>(vertices_.size());
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const Vector3 a = Vector3::Scale(vertices_[indices_[i]], scale);
    const Vector3 b = Vector3::Scale(vertices_[indices_[i + 1]], scale);
    const Vector3 c = Vector3::Scale(vertices_[indices_[i + 2]], scale);
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // Opposite signs put p across the plane from the centre. A point on the plane, or a triangle
    // without area, gives 0 and does not reject.
    if (Vector3::Dot(n, p - a) * Vector3::Dot(n, centre - a) < 0) return false;
  }
  return true;
}

}  // namespace tv
