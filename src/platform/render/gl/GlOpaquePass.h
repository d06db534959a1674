// The opaque part of a camera's drawing, first: its meshes in batches sorted by
// material and near to far, so the depth test skips what they hide.
#pragma once

#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlMeshDraws.h"

namespace tv {

class GlOpaquePass {
 public:
  GlOpaquePass(GlFrameState& frame, GlFrameStats& stats, GlMeshDraws& meshes)
      : frame_(frame), stats_(stats), meshes_(meshes) {}
  // The depth test, culling and winding every pass of the camera draws its geometry
  // with, and the shadow map on its unit.
  void SetState();
  void Draw();

 private:
  GlFrameState& frame_;
  GlFrameStats& stats_;
  GlMeshDraws& meshes_;
};

}  // namespace tv
