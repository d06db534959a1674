// A backdrop camera's opaque objects (the sky dome's), drawn in the middle of the
// camera it is behind, after that one's opaque objects and before its blended ones,
// into the pixels they left empty: drawn first it would shade the whole view, most of
// it to be drawn over. That camera's collected draws and frame block are restored after.
#pragma once

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlMeshDraws.h"

namespace tv {

class GlBackdropPass {
 public:
  GlBackdropPass(GlFrameState& frame, GlFrameStats& stats, GlMeshDraws& meshes)
      : frame_(frame), stats_(stats), meshes_(meshes) {}
  void Draw(RenderWorld& world, const Camera& back, const Camera& front, const Matrix4x4& frontViewProj,
            Vector3 frontPos, int targetW, int targetH);

 private:
  GlFrameState& frame_;
  GlFrameStats& stats_;
  GlMeshDraws& meshes_;
};

}  // namespace tv
