// What fills the pixels a camera's opaque geometry left at the far plane: the sky
// material's gradient and sun glow, or, under a vignette, the clear colour drawn as a
// background (a clear cannot darken the corners).
#pragma once

#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlFrameState.h"
#include "platform/render/gl/GlFrameStats.h"
#include "platform/render/gl/GlPrograms.h"
#include "platform/render/gl/GlResources.h"

namespace tv {

class GlSkyPass {
 public:
  GlSkyPass(GlResources& res, GlPrograms& programs, GlFrameState& frame, GlFrameStats& stats)
      : res_(res), programs_(programs), frame_(frame), stats_(stats) {}
  void DrawSky(RenderWorld& world, const Matrix4x4& viewProj, const Camera& cam);
  // `graded`: the colour already through the frame's grade.
  void DrawBackground(Color graded);

 private:
  GlResources& res_;
  GlPrograms& programs_;
  GlFrameState& frame_;
  GlFrameStats& stats_;
};

}  // namespace tv
