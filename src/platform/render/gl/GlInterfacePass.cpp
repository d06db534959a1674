/*
 * Uploads the whole interface list once per call, then walks its commands in order, each drawing a
 * range of the shared index buffer. The constructor records the vertex layout in a vertex array
 * that Draw binds again, and the two buffers only ever grow. Draw returns with scissor and
 * blending off, but the depth test and culling stay off too, so a pass that needs them has to turn
 * them on itself.
 */
#include "platform/render/gl/GlInterfacePass.h"

#include <algorithm>
#include <cmath>

namespace tv {

GlInterfacePass::GlInterfacePass(GlResources& res, GlPrograms& programs, GlFrameStats& stats)
    : res_(res), programs_(programs), stats_(stats) {
  // The attributes below fill the 32 bytes exactly: two floats at 0, two at 8 and four at 16. A
  // changed UiVertex needs new offsets and strides.
  static_assert(sizeof(UiVertex) == 32, "interface vertices are uploaded as they are");
  GlMake(GlObject::VertexArray, vao_);
  GlMake(GlObject::Buffer, vbo_);
  GlMake(GlObject::Buffer, ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding, so it has to be made while vao_ is bound. Draw relies
  // on it when it uploads indices without binding ebo_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
  glBindVertexArray(0);
}

GlInterfacePass::~GlInterfacePass() {
  const GLuint buffers[] = {vbo_, ebo_};
  GlFree(GlObject::Buffer, 2, buffers);
  GlFree(GlObject::VertexArray, vao_);
}

void GlInterfacePass::Draw(const UiDrawList& ui, int w, int h) {
  if (ui.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one: 0.5 drawn over 0 leaves 0.5, where the colour's factor
  // would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Untextured shapes (panels, bars, icons) take a program without the texture read.
  glUseProgram(programs_.uiPlain);
  glUniform2f(programs_.uiPlainScreen, static_cast<float>(w), static_cast<float>(h));
  // Uniforms belong to a program, so both get the screen size. The textured one comes last because
  // `plain` starts false.
  glUseProgram(programs_.ui);
  glUniform2f(programs_.uiScreen, static_cast<float>(w), static_cast<float>(h));
  bool plain = false;
  glBindVertexArray(vao_);
  const size_t vbytes = ui.vertices().size() * sizeof(UiVertex), ibytes = ui.indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vbytes > vertexCapacity_) {
    // At least doubling keeps reallocations rare: 1000 bytes grow to 2000 for a need of 1200, and
    // to 5000 for a need of 5000.
    vertexCapacity_ = std::max(vbytes, vertexCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), ui.vertices().data());
  if (ibytes > indexCapacity_) {
    indexCapacity_ = std::max(ibytes, indexCapacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), ui.indices().data());
  glActiveTexture(GL_TEXTURE0 + kUnitTex);
  const size_t indexCount = ui.indices().size();
  for (const UiDrawCommand& c : ui.commands()) {
    // Ranges running past the uploaded indices are skipped: 12 from index 90 do not fit in 100.
    if (c.indexCount == 0 || c.firstIndex + c.indexCount > indexCount) continue;
    if (c.clipped) {
      // Edges round outward so partly covered pixels are kept: x 10.4 with width 5.2 gives 10 to
      // 16.
      const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
      const int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.width));
      const int y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.height));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (plain != !c.texture) {
      plain = !c.texture;
      glUseProgram(plain ? programs_.uiPlain : programs_.ui);
    }
    if (!plain) glBindTexture(GL_TEXTURE_2D, res_.Texture(c.texture));
    // With an element buffer bound, the pointer is a byte offset: first index 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    ++stats_.counts.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace tv
