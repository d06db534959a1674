#include "platform/render/gl/GlFinishPass.h"

namespace tv {

void GlFinishPass::Draw(GLuint finished, int w, int h, int sw, int sh, bool smoothEdges) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  if (sw != w || sh != h) {
    // The driver's own scaled copy: cheaper than a program's pass over the window, and
    // its filter already softens the steps of edges drawn smaller.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finished);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  } else if (smoothEdges) {
    glBindFramebuffer(GL_FRAMEBUFFER, finished);
    glViewport(0, 0, w, h);
    glUseProgram(programs_.edges);
    glActiveTexture(GL_TEXTURE0 + kUnitTex);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glBindVertexArray(frame_.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.counts.drawCalls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, finished);
  glViewport(0, 0, w, h);
  stats_.EndPass(GlFrameStats::kPassGrade);
}

}  // namespace tv
