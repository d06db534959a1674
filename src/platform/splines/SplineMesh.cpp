/*
 * Rebuilds the road mesh in LateUpdate when asked to, or when the computer's version differs from
 * the one the mesh was last built from.
 */
#include "platform/splines/SplineMesh.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/splines/SplineComputer.h"

namespace tv {

void SplineMesh::LateUpdate() {
  SplineComputer* c = computer ? computer.get() : GetComponent<SplineComputer>();
  if (dirty_ || (c && c->version() != builtVersion_)) RebuildImmediate();
}

void SplineMesh::RebuildImmediate() {
  dirty_ = false;
  SplineComputer* c = computer ? computer.get() : GetComponent<SplineComputer>();
  if (!c) return;
  const Spline& spline = c->spline();
  // Read after spline(), which may itself rebuild and raise the version; read before it, the
  // number would be one behind and cause a second build next frame.
  builtVersion_ = c->version();
  RoadPiece piece = BuildRoadPiece(spline, 0, 1, profile, transform().position());
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
  filter->sharedMesh = piece.road;
}

}  // namespace tv
