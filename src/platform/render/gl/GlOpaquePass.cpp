#include "platform/render/gl/GlOpaquePass.h"

#include "platform/render/gl/GlPrograms.h"

namespace tv {

void GlOpaquePass::SetState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Triangles face where Cross(b - a, c - a) points: clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, frame_.shadow.drawn ? frame_.shadow.texture : 0);
}

void GlOpaquePass::Draw() {
  meshes_.DrawOpaque();
  stats_.EndPass(GlFrameStats::kPassOpaque);
}

}  // namespace tv
